/*
 * Reports the view-type selection screen and the type picked on it.
 */
#include "shell/core/tracking/HomeViewSelectionTrackingService.h"

void HomeViewSelectionTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void HomeViewSelectionTrackingService::trackSelectViewType(const QString &homeViewType) const
{
    // Distinct from the home screen's "Selected_Home_View_Type", though both use the key
    // "homeViewType".
    sinks().logEvent(QStringLiteral("Select_Home_View_Type"), QVariantMap{{QStringLiteral("homeViewType"), homeViewType}});
}
