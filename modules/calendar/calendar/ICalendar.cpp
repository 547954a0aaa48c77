/*
 * Builds the month grid's settings from a single reading of the clock, so both ends of the range
 * are measured from the same instant. A year step that fails falls back to now.
 */
#include "modules/calendar/calendar/ICalendar.h"

#include "platform/dispatch/Clock.h"
#include "store/dates/AppCalendar.h"

MonthGridConfiguration ICalendar::calendarConfiguration() const
{
    const AppCalendar calendar = AppCalendar::current();
    const foundation::Date now = dispatch::now();
    MonthGridConfiguration config;
    config.startDate = calendar.adding(CalendarUnit::year, -5, now).value_or(now);
    config.endDate = calendar.adding(CalendarUnit::year, 5, now).value_or(now);
    config.numberOfRows = 6;
    const int firstWeekday = calendar.firstWeekday();
    // A first weekday outside 1 to 7 becomes 1 here, and firstDayOfWeek then keeps the
    // configuration's own default.
    config.calendar = MonthGridCalendar(calendar.timeZoneId(), firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : 1);
    if (firstWeekday >= 1 && firstWeekday <= 7)
        config.firstDayOfWeek = firstWeekday;
    return config;
}
