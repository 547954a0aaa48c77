/*
 * Lets the view request its data and report taps; the answer to loadData comes back through the
 * presenter, not as a return value.
 */
#pragma once

#include "modules/calendar/calendarPreview/CalendarPreviewDTO.h"

#include <QString>

class ICalendarPreviewInteractor {
public:
    virtual ~ICalendarPreviewInteractor() = default;
    virtual void loadData() = 0;
    virtual void selectDate(const CalendarPreviewDTO::SelectDate::Request &request) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
