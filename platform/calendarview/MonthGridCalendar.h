#pragma once

#include "platform/foundation/Date.h"

#include <QString>

#include <memory>
#include <optional>

// The calendar a month grid lays its pages out in: Gregorian, in one time zone.
//
// Wall times that do not exist (a skipped midnight) resolve forward to the first instant
// that does, so the start of such a day is its first existing instant.
class MonthGridCalendar {
public:
    // A time zone id as ICU knows it ("Europe/Berlin"); an unknown id is read as UTC.
    explicit MonthGridCalendar(const QString &timeZoneId = QStringLiteral("UTC"), int firstWeekday = 1);
    ~MonthGridCalendar();
    MonthGridCalendar(const MonthGridCalendar &other);
    MonthGridCalendar &operator=(const MonthGridCalendar &other);

    struct Day {
        int year = 0;
        int month = 0;    // 1…12
        int day = 0;      // 1…31
        int weekday = 0;  // 1 = Sunday … 7 = Saturday
    };

    const QString &timeZoneId() const { return timeZoneId_; }
    // 1 = Sunday … 7 = Saturday.
    int firstWeekday() const { return firstWeekday_; }

    Day day(foundation::Date date) const;
    // The first instant of a local day; fields out of range roll over (day 0 = last day of the previous month).
    std::optional<foundation::Date> startOfDay(int year, int month, int day) const;
    foundation::Date startOfDay(foundation::Date date) const;
    int daysInMonth(int year, int month) const;
    // The day as a screen reader says it, in the user's locale: "Tuesday, December 15".
    QString spokenDay(foundation::Date date) const;

private:
    struct Impl;
    QString timeZoneId_;
    int firstWeekday_;
    std::unique_ptr<Impl> impl_;
};
