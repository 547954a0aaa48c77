#pragma once

#include "platform/calendarview/MonthGridCalendar.h"
#include "platform/calendarview/MonthGridOutsideDays.h"
#include "platform/foundation/Date.h"

#include <optional>

// What the grid asks its data source for whenever it builds its pages.
struct MonthGridConfiguration {
    foundation::Date startDate;
    foundation::Date endDate;
    // Rows of seven days a page; 1…6.
    int numberOfRows = 6;
    MonthGridCalendar calendar;
    // The days of the previous month before day 1, and of the next month after the last day.
    MonthGridOutsideDays inDates = MonthGridOutsideDays::fillPage;
    MonthGridOutsideDays outDates = MonthGridOutsideDays::fillPage;
    // 1 = Sunday … 7 = Saturday; unset: the calendar's own.
    std::optional<int> firstDayOfWeek;
    // True: days before the start date or after the end date cannot be selected. Unset: false,
    // whole months at both ends.
    std::optional<bool> hasStrictBoundaries;
};
