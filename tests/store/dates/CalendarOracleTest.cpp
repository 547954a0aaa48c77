/*
 * Walks a long row of instants through three zones and compares the weekday, day window, date
 * steps and day counts of AppCalendar with the same values worked out through QDate and QDateTime.
 * Each instant is held twice, as a QDateTime for Qt's side and as a Date for ours. changesClocks()
 * filters the starting day and each step's target, and a final count shows that the filter left
 * enough to compare.
 */
#include "store/dates/AppCalendar.h"
#include "store/dates/DayWindow.h"

#include "DomainTestSupport.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

// An independent check of the calendar on ordinary days: Qt's own date arithmetic and zone
// data (the system's) against ours (ICU's). Days with a clock change are left to the tables
// and recorded chains, since the two libraries resolve missing and doubled times differently.

using foundation::Date;

namespace {

// The offsets at both ends of the day reveal a change inside it. Looking three hours back from the
// start catches a change at midnight itself, as in Havana, where the start may already carry the
// new offset.
bool changesClocks(const QTimeZone &zone, QDate day)
{
    const QDateTime start(day, QTime(0, 0), zone);
    const QDateTime end(day, QTime(23, 59, 59), zone);
    return zone.offsetFromUtc(start) != zone.offsetFromUtc(end)
        || zone.offsetFromUtc(start.addSecs(-3 * 3600)) != zone.offsetFromUtc(start);
}

Date fromQt(const QDateTime &dt)
{
    return Date::fromMicrosecondsSince1970(dt.toMSecsSinceEpoch() * 1000);
}

TEST(CalendarOracle, OrdinaryDaysAgreeWithAnIndependentCalendar)
{
    struct Step {
        CalendarUnit unit;
        int value;
    };
    const Step steps[] = {{CalendarUnit::day, 1},   {CalendarUnit::day, 10},  {CalendarUnit::day, -3},
                          {CalendarUnit::week, 1},  {CalendarUnit::week, 2},  {CalendarUnit::week, -5},
                          {CalendarUnit::month, 1}, {CalendarUnit::month, 3}, {CalendarUnit::month, 6},
                          {CalendarUnit::month, -13}, {CalendarUnit::year, 1}, {CalendarUnit::year, 4}};
    int compared = 0;
    for (const char *zoneId : {"Europe/Berlin", "Pacific/Auckland", "America/Havana"}) {
        const QTimeZone zone(zoneId);
        ASSERT_TRUE(zone.isValid()) << zoneId;
        const AppCalendar cal(zoneId, "de_DE");
        // Every 26 h 37 min over three years: all times of day, weekdays and month ends.
        const QDateTime first(QDate(2024, 1, 1), QTime(0, 17), zone);
        for (qint64 k = 0; k < 3 * 365 * 24 * 60 / 1597; ++k) {
            const QDateTime at = first.addSecs(k * 1597 * 60);
            const QDate day = at.date();
            const Date date = fromQt(at);
            if (changesClocks(zone, day))
                continue;

            // Qt counts Monday 1 to Sunday 7, the calendar Sunday 1 to Saturday 7: Sunday gives 7
            // % 7 + 1 = 1.
            EXPECT_EQ(cal.weekday(date), day.dayOfWeek() % 7 + 1) << at.toString(Qt::ISODate).toStdString();
            const DayWindow window = DayWindow::containing(date, cal);
            EXPECT_EQ(window.start, fromQt(QDateTime(day, QTime(0, 0), zone)));
            // The window ends where the next day starts, so a clock change on that day can move
            // the end away from midnight.
            if (!changesClocks(zone, day.addDays(1)))
                EXPECT_EQ(window.end, fromQt(QDateTime(day.addDays(1), QTime(0, 0), zone)));

            for (const Step &s : steps) {
                QDate target;
                switch (s.unit) {
                case CalendarUnit::day: target = day.addDays(s.value); break;
                case CalendarUnit::week: target = day.addDays(7 * s.value); break;
                case CalendarUnit::month: target = day.addMonths(s.value); break;
                case CalendarUnit::year: target = day.addYears(s.value); break;
                case CalendarUnit::hour: break;
                }
                if (changesClocks(zone, target))
                    continue;
                const Date expected = fromQt(QDateTime(target, at.time(), zone));
                EXPECT_EQ(cal.adding(s.unit, s.value, date), expected)
                    << zoneId << " " << at.toString(Qt::ISODate).toStdString() << " unit " << int(s.unit) << " by "
                    << s.value;
                // Both ends have the same wall time, so the count must be in whole calendar days
                // even where their offsets differ.
                EXPECT_EQ(cal.daysBetween(date, expected), day.daysTo(target));
                ++compared;
            }
        }
    }
    // 987 instants, 12 steps and 3 zones give at most 35532 comparisons; the bound fails the test
    // if the filter skips too many.
    EXPECT_GT(compared, 20000);
}

}  // namespace
