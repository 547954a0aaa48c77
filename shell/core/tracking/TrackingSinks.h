#pragma once

#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"

#include <memory>

// The two shared sinks a module's tracking service holds, and the two ways it uses them.
struct TrackingSinks {
    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

    // One event, the same name and table to the usage client first, then to the product client.
    void logEvent(const QString &name, const std::optional<QVariantMap> &parameters = std::nullopt) const;
    // The usage client's screen view, then the product event "<screen name, blanks as _>_Screen_Shown".
    void trackScreenShown(const QString &screenName, const QString &screenClass) const;

    static QString screenShownEventName(const QString &screenName);
};
