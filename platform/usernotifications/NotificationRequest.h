#pragma once

#include "platform/usernotifications/CalendarNotificationTrigger.h"
#include "platform/usernotifications/NotificationContent.h"

#include <QString>

#include <optional>

namespace usernotifications {

// A request without a trigger is delivered at once.
struct NotificationRequest {
    QString identifier;
    NotificationContent content;
    std::optional<CalendarNotificationTrigger> trigger;

    bool operator==(const NotificationRequest &) const = default;
};

}  // namespace usernotifications
