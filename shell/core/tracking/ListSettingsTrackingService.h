/*
 * Links the list settings screen's name to the services it is given. Its tracking methods build a
 * TrackingSinks through sinks() and send one screen view or event each, keeping no state between
 * calls, so the taps can be reported in any order.
 */
#pragma once

#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/IListSettingsTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the "List Settings" screen's events; a value over the shared sinks.
class ListSettingsTrackingService final : public IListSettingsTrackingService {
public:
    // The parameter order is adjust, amplitude, firebase. The three pointer types differ, so
    // swapped arguments are normally rejected when compiling.
    ListSettingsTrackingService(std::shared_ptr<IAdjustTrackingService> adjust, std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : adjustTrackingService(std::move(adjust)), amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    static QString screenName() { return QStringLiteral("List Settings"); }

    void trackScreenShown(const QString &screenClass) const override;
    void trackColor() const override;
    void trackIcon() const override;
    void trackMore(const std::optional<QString> &type) const override;
    void trackToggleCompletedTasks() const override;
    void trackToggleOverdueTasks() const override;
    void trackRemoveList() const override;

    std::shared_ptr<IAdjustTrackingService> adjustTrackingService;
    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Bundles the amplitude and firebase services as they stand at the call, so a member replaced
    // earlier is already in effect.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
