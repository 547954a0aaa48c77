#include "store/dates/DayWindow.h"

#include "platform/dispatch/Clock.h"

DayWindow DayWindow::containing(foundation::Date date, const AppCalendar &calendar)
{
    return {calendar.startOfDay(date), calendar.startOfNextDay(date)};
}

DayWindow DayWindow::today(const AppCalendar &calendar)
{
    return containing(dispatch::now(), calendar);
}
