#pragma once

#include <QFlags>

namespace usernotifications {

// How a notification that fires while the program is in front is shown (sound + list = 10).
enum class NotificationPresentationOption : unsigned {
    badge = 1u << 0,
    sound = 1u << 1,
    alert = 1u << 2,
    list = 1u << 3,
    banner = 1u << 4,
};
Q_DECLARE_FLAGS(NotificationPresentationOptions, NotificationPresentationOption)

}  // namespace usernotifications

Q_DECLARE_OPERATORS_FOR_FLAGS(usernotifications::NotificationPresentationOptions)
