/*
 * Asks WallClock for the instant the components name, and offers it as the next trigger while it
 * lies ahead.
 */
#include "platform/usernotifications/CalendarNotificationTrigger.h"

#include "platform/usernotifications/WallClock.h"

namespace usernotifications {

std::optional<foundation::Date> CalendarNotificationTrigger::fireDate() const
{
    return WallClock::instant(dateComponents);
}

std::optional<foundation::Date> CalendarNotificationTrigger::nextTriggerDate(foundation::Date after) const
{
    auto date = fireDate();
    // An instant equal to after does not count as next.
    if (!date || *date <= after)
        return std::nullopt;
    return date;
}

}  // namespace usernotifications
