/*
 * Associates the new-task screen's name with the services behind its events. Taps and the creation
 * event pass through sinks(), while the created count goes straight to amplitudeTrackingService.
 * Nothing about the task is stored here, so its properties must be complete when trackCreateTask()
 * is called.
 */
#pragma once

#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/INewTaskTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the "New Task" screen's events; a value over the shared sinks.
class NewTaskTrackingService final : public INewTaskTrackingService {
public:
    NewTaskTrackingService(std::shared_ptr<IAdjustTrackingService> adjust, std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : adjustTrackingService(std::move(adjust)), amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    static QString screenName() { return QStringLiteral("New Task"); }

    void trackScreenShown(const QString &screenClass) const override;
    // The tracking methods can be const because they call into the services behind the pointers
    // and leave this object's members unchanged.
    void trackCreateTask(const QString &source, const std::optional<QVariantMap> &taskProperties) const override;
    void trackCalendarPreview() const override;
    void trackLocalNotificationsPreview() const override;
    void trackRepeatPeriodPreview() const override;
    void trackNotes() const override;
    void trackPriorityPreview() const override;
    void trackListPreview() const override;

    std::shared_ptr<IAdjustTrackingService> adjustTrackingService;
    // Must not be null when trackCreateTask() runs, which dereferences it for the counter.
    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Built from the current members for each event, so there is no bundle to keep in step with
    // them.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
