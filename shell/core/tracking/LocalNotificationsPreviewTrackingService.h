/*
 * Joins the local notifications preview's name to the two services that receive its appearance.
 * The caller supplies just the screen class; the name comes from screenName() and the receivers
 * from sinks().
 */
#pragma once

#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/ILocalNotificationsPreviewTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the "Local Notifications Preview" screen's events; a value over the shared sinks.
class LocalNotificationsPreviewTrackingService final : public ILocalNotificationsPreviewTrackingService {
public:
    LocalNotificationsPreviewTrackingService(std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    // Static, so the name can be read without a tracker or its services.
    static QString screenName() { return QStringLiteral("Local Notifications Preview"); }

    void trackScreenShown(const QString &screenClass) const override;

    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Uses the members' values at the call, so replacing one affects the next appearance reported.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
