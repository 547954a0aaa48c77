/*
 * Serves several list screens with one tracker, which is why it has no screenName() of its own and
 * trackScreenShown() takes the name as an argument. Screen views and swipe events alike go through
 * sinks(), and no screen is remembered between calls.
 */
#pragma once

#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <memory>

// Names the list screens' events; a value over the shared sinks.
class ListTrackingService final : public IListTrackingService {
public:
    ListTrackingService(std::shared_ptr<IAdjustTrackingService> adjust, std::shared_ptr<IAmplitudeTrackingService> amplitude, std::shared_ptr<IFirebaseTrackingService> firebase)
        : adjustTrackingService(std::move(adjust)), amplitudeTrackingService(std::move(amplitude)), firebaseTrackingService(std::move(firebase))
    {
    }

    // The two arguments have the same type, so the compiler cannot catch a swap; the screen's name
    // comes first.
    void trackScreenShown(const QString &screenName, const QString &screenClass) const override;
    void trackCalendarPreviewSwipeAction() const override;
    void trackLocalNotificationsPreviewSwipeAction() const override;
    void trackRepeatPeriodPreviewSwipeAction() const override;
    void trackNotesSwipeAction() const override;
    void trackRemoveTaskSwipeAction() const override;

    std::shared_ptr<IAdjustTrackingService> adjustTrackingService;
    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService;

private:
    // Made afresh for each report from the amplitude and firebase members, so it holds no state to
    // reset.
    TrackingSinks sinks() const { return {amplitudeTrackingService, firebaseTrackingService}; }
};
