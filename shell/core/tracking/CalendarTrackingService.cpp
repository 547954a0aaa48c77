/*
 * Reports the calendar screen and a date picked on it; the date itself is not sent, just its
 * distance in days from now.
 */
#include "shell/core/tracking/CalendarTrackingService.h"

#include "platform/dispatch/Clock.h"
#include "store/dates/DateFunctions.h"

void CalendarTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void CalendarTrackingService::trackSelectDate(const foundation::Date &date) const
{
    // Bypasses sinks(), so firebaseTrackingService gets no event here.
    amplitudeTrackingService->logEvent(QStringLiteral("Calendar_Select_Date_Click"), QVariantMap{{QStringLiteral("days_from_today"), qint64(daysBetween(dispatch::now(), date))}});
}
