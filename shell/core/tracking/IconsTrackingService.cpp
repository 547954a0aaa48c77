/*
 * Reports the icons screen's appearance under the name from screenName().
 */
#include "shell/core/tracking/IconsTrackingService.h"

void IconsTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}
