#pragma once

#include "platform/usernotifications/AuthorizationStatus.h"
#include "platform/usernotifications/NotificationRequest.h"

#include <QList>
#include <QString>

namespace usernotifications {

// The centre's state on disk: one JSON file, written whole and atomically, readable by the user only.
class PendingRequestStore {
public:
    struct State {
        AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;
        QList<NotificationRequest> pending;
    };

    explicit PendingRequestStore(QString filePath);

    // A missing file gives an empty state; unreadable entries, and triggers that name no instant
    // of the calendar, are skipped. A file that could not be read whole is kept aside
    // ("<name>.damaged-<timestamp>") by the next save instead of being written over.
    State load() const;
    bool save(const State &state) const;
    // The last load found something it could not read, and no save has kept it aside yet.
    bool isDamaged() const { return damaged_; }

    const QString &filePath() const { return path_; }

private:
    QString path_;
    mutable bool damaged_ = false;
};

}  // namespace usernotifications
