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

    // A missing file gives an empty state; unreadable entries are skipped.
    State load() const;
    bool save(const State &state) const;

    const QString &filePath() const { return path_; }

private:
    QString path_;
};

}  // namespace usernotifications
