/*
 * Reports the new-list screen and a created list.
 */
#include "shell/core/tracking/NewListTrackingService.h"

void NewListTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void NewListTrackingService::trackCreateList() const
{
    sinks().logEvent(QStringLiteral("Create_List"));
    // Raised on the amplitude service alone, after the event has gone to the sinks.
    amplitudeTrackingService->incrementCreatedListsCount();
}
