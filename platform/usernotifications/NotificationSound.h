#pragma once

#include <QString>

namespace usernotifications {

struct NotificationSound {
    // The desktop's stock sound for a new message.
    static NotificationSound defaultSound() { return NotificationSound{QStringLiteral("default")}; }

    QString name;

    bool operator==(const NotificationSound &) const = default;
};

}  // namespace usernotifications
