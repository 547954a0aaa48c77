/*
 * Gives the presenter a narrow handle on the screen; implementations must accept an empty day.
 */
#pragma once

#include "modules/calendar/calendarPreview/CalendarPreviewDTO.h"

class ICalendarPreviewViewController {
public:
    virtual ~ICalendarPreviewViewController() = default;
    virtual void displayLoadData(const CalendarPreviewDTO::LoadData::ViewModel &viewModel) = 0;
};
