/*
 * Reports the search screen's appearance under the name from screenName().
 */
#include "shell/core/tracking/SearchTrackingService.h"

void SearchTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}
