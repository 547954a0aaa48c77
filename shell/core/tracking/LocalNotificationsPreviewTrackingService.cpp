/*
 * Reports the local notifications preview's appearance under the name from screenName().
 */
#include "shell/core/tracking/LocalNotificationsPreviewTrackingService.h"

void LocalNotificationsPreviewTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}
