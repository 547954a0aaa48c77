/*
 * Reports the repeat preview's appearance under the name from screenName().
 */
#include "shell/core/tracking/RepeatPreviewTrackingService.h"

void RepeatPreviewTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}
