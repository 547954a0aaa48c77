/*
 * Connects the new-list screen's name with the services that receive its events. Creating a list
 * takes two routes: the event goes through sinks(), and the count goes directly to
 * amplitudeTrackingService.
 */
#pragma once

#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/INewListTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the "New List" screen's events; a value over the shared sinks.
class NewListTrackingService final : public INewListTrackingService {
public:
    NewListTrackingService(std::shared_ptr<IAdjustTrackingService> adjust, std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : adjustTrackingService(std::move(adjust)), amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    static QString screenName() { return QStringLiteral("New List"); }

    void trackScreenShown(const QString &screenClass) const override;
    void trackCreateList() const override;

    std::shared_ptr<IAdjustTrackingService> adjustTrackingService;
    // Must not be null when trackCreateList() runs, since the counter call dereferences it.
    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Carries the events but not the count, which trackCreateList() raises on the member itself.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
