#pragma once

#include "store/dates/AppCalendar.h"

#include <gtest/gtest.h>

namespace moduletest {

// A wall-clock time in the calendar the test set up.
inline foundation::Date localDate(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    const auto date = AppCalendar::current().date(y, mo, d, h, mi, s);
    EXPECT_TRUE(date.has_value());
    return date.value_or(foundation::Date{});
}

}  // namespace moduletest
