/*
 * Takes the loaded day, possibly empty, from the interactor on its way to the view.
 */
#pragma once

#include "modules/calendar/calendarPreview/CalendarPreviewDTO.h"

class ICalendarPreviewPresenter {
public:
    virtual ~ICalendarPreviewPresenter() = default;
    virtual void presentLoadData(const CalendarPreviewDTO::LoadData::Response &response) = 0;
};
