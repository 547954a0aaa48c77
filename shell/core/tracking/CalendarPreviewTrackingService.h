/*
 * Holds the two services that receive the calendar preview's events. The screen event goes through
 * the pair that sinks() bundles, while a date selection goes straight to amplitudeTrackingService.
 */
#pragma once

#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/ICalendarPreviewTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the "Calendar Preview" screen's events; a value over the shared sinks.
class CalendarPreviewTrackingService final : public ICalendarPreviewTrackingService {
public:
    CalendarPreviewTrackingService(std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    static QString screenName() { return QStringLiteral("Calendar Preview"); }

    void trackScreenShown(const QString &screenClass) const override;
    void trackSelectDate(const foundation::Date &date) const override;

    // Must be set before trackSelectDate() is called, because that method dereferences it
    // directly.
    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Built on each call from the current members, so a replaced service takes effect with the
    // next screen event.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
