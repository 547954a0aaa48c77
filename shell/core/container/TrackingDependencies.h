/*
 * Names the three sinks the tracking area has to be given before its services can be built.
 */
#pragma once

#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"

#include <memory>

// What the tracking area's services are built from.
class TrackingDependencies {
public:
    virtual ~TrackingDependencies() = default;
    // Repeats the getters of ExternalTrackingServices, which lets this area depend on the sinks
    // without including that interface.
    virtual std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService() = 0;
    virtual std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService() = 0;
    virtual std::shared_ptr<IAdjustTrackingService> adjustTrackingService() = 0;
};
