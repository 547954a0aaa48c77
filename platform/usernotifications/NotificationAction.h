#pragma once

#include "platform/usernotifications/NotificationActionOptions.h"

#include <QString>

namespace usernotifications {

// A button offered with a delivered notification.
struct NotificationAction {
    QString identifier;
    QString title;
    NotificationActionOptions options;

    bool operator==(const NotificationAction &) const = default;
};

}  // namespace usernotifications
