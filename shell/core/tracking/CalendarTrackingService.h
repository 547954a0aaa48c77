/*
 * Ties the calendar screen's name to the two services that receive its events. Appearances pass
 * through sinks(); trackSelectDate() uses amplitudeTrackingService alone, so the two methods reach
 * different receivers.
 */
#pragma once

#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/ICalendarTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the "Calendar" screen's events; a value over the shared sinks.
class CalendarTrackingService final : public ICalendarTrackingService {
public:
    CalendarTrackingService(std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    static QString screenName() { return QStringLiteral("Calendar"); }

    void trackScreenShown(const QString &screenClass) const override;
    void trackSelectDate(const foundation::Date &date) const override;

    // Needs a non-null service for date selection, which calls through it without going by
    // sinks().
    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Reads both members at call time, so nothing has to be refreshed after one is replaced.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
