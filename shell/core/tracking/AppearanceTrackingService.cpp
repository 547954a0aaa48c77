/*
 * Reports the appearance screen, and puts the chosen theme word into the event's name rather than
 * a parameter.
 */
#include "shell/core/tracking/AppearanceTrackingService.h"

void AppearanceTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void AppearanceTrackingService::trackTheme(const QString &themeWord) const
{
    // "Dark" gives "Theme_Dark_Click".
    sinks().logEvent(QStringLiteral("Theme_") + themeWord + QStringLiteral("_Click"));
}
