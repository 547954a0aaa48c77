/*
 * Abstract getters for the three sinks that tracking events can be sent to.
 */
#pragma once

#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"

#include <memory>

// The services of the externaltracking area.
class ExternalTrackingServices {
public:
    virtual ~ExternalTrackingServices() = default;
    // TrackingDependencies declares the same three getters, so a class deriving from both
    // implements each one once.
    virtual std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService() = 0;
    virtual std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService() = 0;
    virtual std::shared_ptr<IAdjustTrackingService> adjustTrackingService() = 0;
};
