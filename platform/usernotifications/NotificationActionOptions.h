/*
 * Defines action options as separate bits that combine in one QFlags value: destructive with
 * foreground is 2 | 4 = 6.
 */
#pragma once

#include <QFlags>

namespace usernotifications {

enum class NotificationActionOption : unsigned {
    authenticationRequired = 1u << 0,
    destructive = 1u << 1,
    foreground = 1u << 2,
};
Q_DECLARE_FLAGS(NotificationActionOptions, NotificationActionOption)

}  // namespace usernotifications

Q_DECLARE_OPERATORS_FOR_FLAGS(usernotifications::NotificationActionOptions)
