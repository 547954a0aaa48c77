/*
 * Keeps shared ownership of the analytics services handed to the constructor, so they live at
 * least as long as this object. trackCompleteTask calls through the amplitude and firebase
 * pointers without testing them, so both must be non-null by then.
 */
#pragma once

#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "store/services/ITasksTrackingService.h"

#include <memory>

// The analytics of a completed task; a value over the shared sinks.
class TasksTrackingService final : public ITasksTrackingService {
public:
    TasksTrackingService(std::shared_ptr<IAdjustTrackingService> adjust, std::shared_ptr<IAmplitudeTrackingService> amplitude,
                         std::shared_ptr<IFirebaseTrackingService> firebase)
        : adjustTrackingService(std::move(adjust)), amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    // An empty optional is passed on as it is, and the event is still sent and counted.
    void trackCompleteTask(const std::optional<QVariantMap> &taskProperties) const override;

    std::shared_ptr<IAdjustTrackingService> adjustTrackingService;
    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;
};
