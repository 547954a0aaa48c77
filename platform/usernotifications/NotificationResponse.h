#pragma once

#include "platform/usernotifications/Notification.h"

#include <QString>

namespace usernotifications {

// What the user did with a delivered notification.
struct NotificationResponse {
    // The user clicked the notification itself.
    static QString defaultActionIdentifier() { return QStringLiteral("usernotifications.action.default"); }
    // The user closed the notification.
    static QString dismissActionIdentifier() { return QStringLiteral("usernotifications.action.dismiss"); }

    Notification notification;
    QString actionIdentifier;
};

}  // namespace usernotifications
