/*
 * Reports a shown screen to the sinks, adding the service's screen name.
 */
#include "shell/core/tracking/AcknowledgmentsTrackingService.h"

void AcknowledgmentsTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}
