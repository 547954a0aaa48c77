#pragma once

#include "platform/usernotifications/NotificationRequest.h"
#include "platform/foundation/Date.h"

namespace usernotifications {

// A request that has fired.
struct Notification {
    foundation::Date date;
    NotificationRequest request;

    bool operator==(const Notification &) const = default;
};

}  // namespace usernotifications
