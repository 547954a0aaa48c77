#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/AppCalendar.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace domaintest {

// The instant of a local wall time; fails the test when the calendar cannot form it.
inline foundation::Date local(const AppCalendar &cal, int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    const auto date = cal.date(y, mo, d, h, mi, s);
    EXPECT_TRUE(date.has_value()) << y << "-" << mo << "-" << d;
    return date.value_or(foundation::Date{});
}

// Local time with its UTC offset, so a test shows which of two equal wall times it means.
inline QString iso(const AppCalendar &cal, foundation::Date date)
{
    return cal.format(date, QStringLiteral("yyyy-MM-dd'T'HH:mm:ssxxx"));
}

inline QString iso(const AppCalendar &cal, const std::optional<foundation::Date> &date)
{
    return date ? iso(cal, *date) : QStringLiteral("none");
}

}  // namespace domaintest

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
