#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/AppCalendar.h"

// One calendar day as a half-open interval [start of the day, start of the next day).
// Every "today" and every calendar day is computed with this, so a 23- or 25-hour day
// (daylight-saving changes) and sub-second instants near midnight fall in exactly one day.
struct DayWindow {
    foundation::Date start;   // first instant of the day
    foundation::Date end;     // first instant of the next day, not part of the day

    bool contains(foundation::Date date) const { return start <= date && date < end; }

    // The day that holds `date` in `calendar`.
    static DayWindow containing(foundation::Date date, const AppCalendar &calendar = AppCalendar::current());
    // The day that holds the current moment (dispatch::now()).
    static DayWindow today(const AppCalendar &calendar = AppCalendar::current());

    friend bool operator==(const DayWindow &, const DayWindow &) = default;
};
