/*
 * Reports the calendar preview's appearance through the sinks, and a picked date as its distance
 * in days from now.
 */
#include "shell/core/tracking/CalendarPreviewTrackingService.h"

#include "platform/dispatch/Clock.h"
#include "store/dates/DateFunctions.h"

void CalendarPreviewTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void CalendarPreviewTrackingService::trackSelectDate(const foundation::Date &date) const
{
    // The cast fixes the stored type as a 64-bit integer, whatever integer type daysBetween
    // returns.
    amplitudeTrackingService->logEvent(QStringLiteral("Calendar_Preview_Select_Date_Click"), QVariantMap{{QStringLiteral("days_from_today"), qint64(daysBetween(dispatch::now(), date))}});
}
