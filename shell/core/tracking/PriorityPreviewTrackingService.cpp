/*
 * Reports the priority preview's appearance under the name from screenName().
 */
#include "shell/core/tracking/PriorityPreviewTrackingService.h"

void PriorityPreviewTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}
