/*
 * Turns each Settings screen action into analytics events sent through two shared services. The
 * constructor takes shared ownership of both, and sinks() bundles them so that one call reaches
 * the pair. TrackingSinks calls through the pointers without testing them, so both must be
 * non-null before the first event is tracked.
 */
#pragma once

#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/ISettingsTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the "Settings" screen's events; a value over the shared sinks.
class SettingsTrackingService final : public ISettingsTrackingService {
public:
    SettingsTrackingService(std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    // With the "_Screen_Shown" suffix from TrackingSinks this becomes the event
    // "Settings_Screen_Shown", so changing it renames that event.
    static QString screenName() { return QStringLiteral("Settings"); }

    void trackScreenShown(const QString &screenClass) const override;
    void trackAppearance() const override;
    void trackContactSupport() const override;
    void trackSurvey() const override;
    void trackRate() const override;
    void trackShare() const override;
    void trackAbout() const override;
    void trackTranslate() const override;
    void trackAcknowledgments() const override;
    void trackMailResult(int result) const override;

    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Built anew per call from the current fields; the braces follow the field order of
    // TrackingSinks.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
