#include "shell/core/tracking/CalendarPreviewTrackingService.h"

void CalendarPreviewTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void CalendarPreviewTrackingService::trackSelectDate(int daysFromToday) const
{
    amplitudeTrackingService->logEvent(QStringLiteral("Calendar_Preview_Select_Date_Click"), QVariantMap{{QStringLiteral("days_from_today"), daysFromToday}});
}
