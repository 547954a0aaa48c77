/*
 * Fans each event out to both services, firebase first; neither pointer is tested for null.
 */
#include "shell/core/tracking/TrackingSinks.h"

void TrackingSinks::logEvent(const QString &name, const std::optional<QVariantMap> &parameters) const
{
    firebaseTrackingService->logEvent(name, parameters);
    amplitudeTrackingService->logEvent(name, parameters);
}

void TrackingSinks::trackScreenShown(const QString &screenName, const QString &screenClass) const
{
    firebaseTrackingService->logScreenView(screenName, screenClass);
    amplitudeTrackingService->logEvent(screenShownEventName(screenName));
}

QString TrackingSinks::screenShownEventName(const QString &screenName)
{
    // Works on a copy and changes blanks only: "Task List" becomes "Task_List_Screen_Shown", while
    // other characters pass through unchanged.
    QString name = screenName;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name + QStringLiteral("_Screen_Shown");
}
