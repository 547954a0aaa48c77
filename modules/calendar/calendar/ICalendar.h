#pragma once

#include "platform/calendarview/MonthGridConfiguration.h"

// What both calendar screens give their month grid: now ∓ 5 years in the user's calendar,
// six rows, the user's first weekday.
class ICalendar {
public:
    virtual ~ICalendar() = default;
    MonthGridConfiguration calendarConfiguration() const;
};
