/*
 * Reports the list preview's appearance under the name from screenName().
 */
#include "shell/core/tracking/ListPreviewTrackingService.h"

void ListPreviewTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}
