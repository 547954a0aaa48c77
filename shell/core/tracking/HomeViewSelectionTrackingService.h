/*
 * Couples the view selection screen's name with the services that receive its events. Both the
 * appearance and the picked type go through sinks(), so neither method touches a service directly.
 */
#pragma once

#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/IHomeViewSelectionTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the "HomeViewSelection" screen's events; a value over the shared sinks.
class HomeViewSelectionTrackingService final : public IHomeViewSelectionTrackingService {
public:
    HomeViewSelectionTrackingService(std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    // Sent as the screen's name exactly as spelled here, without spaces, unlike "Calendar
    // Preview".
    static QString screenName() { return QStringLiteral("HomeViewSelection"); }

    void trackScreenShown(const QString &screenClass) const override;
    void trackSelectViewType(const QString &homeViewType) const override;

    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Takes the members as they are at the call, so a replaced service is used from the next
    // report on.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
