/*
 * Sits between the calendar panel's view and its state: loading hands the stored day to the
 * presenter, while taps and screen views go straight to the tracking service. Nothing here writes
 * to the state, so a second load reports the same day unless other code has changed it.
 */
#pragma once

#include "modules/calendar/calendarPreview/CalendarPreviewState.h"
#include "modules/calendar/calendarPreview/ICalendarPreviewInteractor.h"
#include "modules/calendar/calendarPreview/ICalendarPreviewPresenter.h"
#include "shell/core/tracking/ICalendarPreviewTrackingService.h"

#include <memory>

class CalendarPreviewInteractor final : public ICalendarPreviewInteractor {
public:
    // All three pointers are dereferenced without a check, so they must be non-null before the
    // methods run.
    CalendarPreviewInteractor(std::shared_ptr<CalendarPreviewState> state, std::shared_ptr<ICalendarPreviewPresenter> presenter,
                              std::shared_ptr<ICalendarPreviewTrackingService> trackingService)
        : state(std::move(state)), presenter(std::move(presenter)), calendarPreviewTrackingService(std::move(trackingService))
    {
    }

    // An empty day is passed on as well, so the presenter is called either way.
    void loadData() override { presenter->presentLoadData({state->selectedDate}); }
    // Analytics only: the chosen day is not kept.
    void selectDate(const CalendarPreviewDTO::SelectDate::Request &request) override
    {
        calendarPreviewTrackingService->trackSelectDate(request.date);
    }
    void trackScreenShown(const QString &screenClass) override { calendarPreviewTrackingService->trackScreenShown(screenClass); }

    std::shared_ptr<CalendarPreviewState> state;
    std::shared_ptr<ICalendarPreviewPresenter> presenter;
    std::shared_ptr<ICalendarPreviewTrackingService> calendarPreviewTrackingService;
};
