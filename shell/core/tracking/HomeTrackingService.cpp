/*
 * Reports the home screen, the layout in use there and taps that open the calendar.
 */
#include "shell/core/tracking/HomeTrackingService.h"

void HomeTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void HomeTrackingService::trackSelectedHomeViewType(const QString &homeViewType) const
{
    // The layout travels as a parameter, so one event name covers both "row" and "grid".
    sinks().logEvent(QStringLiteral("Selected_Home_View_Type"), QVariantMap{{QStringLiteral("homeViewType"), homeViewType}});
}

void HomeTrackingService::trackOpenCalendar() const
{
    sinks().logEvent(QStringLiteral("Open_Calendar_Click"));
}
