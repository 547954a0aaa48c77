/*
 * Carries the authorization status to callers, reading notDetermined until one is set.
 */
#pragma once

#include "platform/usernotifications/AuthorizationStatus.h"

namespace usernotifications {

struct NotificationSettings {
    AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;
};

}  // namespace usernotifications
