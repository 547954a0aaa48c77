/*
 * Reports the sort screen being shown and a sort type being picked, passing the type on unchanged
 * as the event's only parameter.
 */
#include "shell/core/tracking/SortTrackingService.h"

void SortTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void SortTrackingService::trackSortType(const QString &sortType) const
{
    sinks().logEvent(QStringLiteral("Sort_Type_Click"), QVariantMap{{QStringLiteral("sortType"), sortType}});
}
