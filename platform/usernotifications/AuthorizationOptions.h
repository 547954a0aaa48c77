#pragma once

#include <QFlags>

namespace usernotifications {

// What the program asks permission for; raw values are bit positions (alert + badge + sound = 7).
enum class AuthorizationOption : unsigned {
    badge = 1u << 0,
    sound = 1u << 1,
    alert = 1u << 2,
};
Q_DECLARE_FLAGS(AuthorizationOptions, AuthorizationOption)

}  // namespace usernotifications

Q_DECLARE_OPERATORS_FOR_FLAGS(usernotifications::AuthorizationOptions)
