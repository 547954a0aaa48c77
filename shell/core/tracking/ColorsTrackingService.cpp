/*
 * Reports the colors screen's appearance under the name from screenName().
 */
#include "shell/core/tracking/ColorsTrackingService.h"

void ColorsTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}
