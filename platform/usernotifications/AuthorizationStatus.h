/*
 * Gives four authorization states fixed integer values, 0 to 3.
 */
#pragma once

namespace usernotifications {

enum class AuthorizationStatus : int {
    notDetermined = 0,
    denied = 1,
    authorized = 2,
    provisional = 3,
};

}  // namespace usernotifications
