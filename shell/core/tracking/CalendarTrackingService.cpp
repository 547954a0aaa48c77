#include "shell/core/tracking/CalendarTrackingService.h"

void CalendarTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void CalendarTrackingService::trackSelectDate(int daysFromToday) const
{
    amplitudeTrackingService->logEvent(QStringLiteral("Calendar_Select_Date_Click"), QVariantMap{{QStringLiteral("days_from_today"), daysFromToday}});
}
