/*
 * Binds the home screen's name to the two services behind its events. All three tracking methods
 * go through sinks(), so a change to what sinks() bundles affects screen views and events alike.
 */
#pragma once

#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/IHomeTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the "Home" screen's events; a value over the shared sinks.
class HomeTrackingService final : public IHomeTrackingService {
public:
    // Takes the pointers by value and moves them in, so a caller can hand over or share ownership.
    HomeTrackingService(std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    static QString screenName() { return QStringLiteral("Home"); }

    void trackScreenShown(const QString &screenClass) const override;
    void trackSelectedHomeViewType(const QString &homeViewType) const override;
    void trackOpenCalendar() const override;

    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Assembled anew for each report, so it follows later changes to the public members.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
