/*
 * Forwards the loaded day to the view unchanged, and drops it silently when the view is already
 * gone.
 */
#pragma once

#include "modules/calendar/calendarPreview/ICalendarPreviewPresenter.h"
#include "modules/calendar/calendarPreview/ICalendarPreviewViewController.h"

#include <memory>

class CalendarPreviewPresenter final : public ICalendarPreviewPresenter {
public:
    explicit CalendarPreviewPresenter(std::weak_ptr<ICalendarPreviewViewController> view) : view(std::move(view)) {}
    void presentLoadData(const CalendarPreviewDTO::LoadData::Response &response) override
    {
        if (auto v = view.lock())
            v->displayLoadData({response.selectedDate});
    }
    /* Weak because the view owns its interactor and the interactor owns its presenter; a strong
       link back would close the ring and leak all three. */
    std::weak_ptr<ICalendarPreviewViewController> view;
};
