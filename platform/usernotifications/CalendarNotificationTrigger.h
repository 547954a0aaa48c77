#pragma once

#include "platform/usernotifications/DateComponents.h"
#include "platform/foundation/Date.h"

#include <optional>

namespace usernotifications {

// Fires when the wall clock, in the time zone in force at that moment, shows the components.
struct CalendarNotificationTrigger {
    DateComponents dateComponents;
    bool repeats = false;

    // The one instant the components name in the current calendar and time zone, when it is
    // after `after`. Needs year, month, day, hour and minute (a missing second counts as 0);
    // anything else, or an impossible reading (31 April), gives nothing.
    std::optional<foundation::Date> nextTriggerDate(foundation::Date after) const;
    // The instant itself, whether past or not.
    std::optional<foundation::Date> fireDate() const;

    bool operator==(const CalendarNotificationTrigger &) const = default;
};

}  // namespace usernotifications
