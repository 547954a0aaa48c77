#include "store/dates/AppCalendar.h"
#include "store/dates/DayWindow.h"

#include "platform/dispatch/VirtualClock.h"

#include "DomainTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using domaintest::iso;
using domaintest::local;
using foundation::Date;

namespace {

constexpr const char *berlin = "Europe/Berlin";
constexpr const char *auckland = "Pacific/Auckland";
constexpr const char *havana = "America/Havana";

struct LocalTime {
    int y, mo, d, h = 0, mi = 0, s = 0;
};

// Adding calendar units across daylight-saving changes. In 2025: Berlin springs forward on
// 30 Mar at 02:00 and falls back on 26 Oct at 03:00; Auckland falls back on 6 Apr at 03:00 and
// springs forward on 28 Sep at 02:00; Havana skips its midnight on 9 Mar and repeats the hour
// after midnight on 2 Nov.
TEST(AppCalendar, AddingKeepsWallTimeAndResolvesGapsAndRepeatsTheDocumentedWay)
{
    struct Case {
        const char *zone;
        LocalTime from;
        CalendarUnit unit;
        std::int64_t value;
        const char *expected;
    };
    const Case cases[] = {
        // Days keep the local time of day over a 23- and a 25-hour day.
        {berlin, {2025, 3, 29, 9, 30}, CalendarUnit::day, 1, "2025-03-30T09:30:00+02:00"},
        {berlin, {2025, 10, 25, 9, 30}, CalendarUnit::day, 1, "2025-10-26T09:30:00+01:00"},
        // A wall time that does not exist moves forward by the gap.
        {berlin, {2025, 3, 29, 2, 30}, CalendarUnit::day, 1, "2025-03-30T03:30:00+02:00"},
        {berlin, {2025, 3, 23, 2, 30}, CalendarUnit::week, 1, "2025-03-30T03:30:00+02:00"},
        {berlin, {2025, 1, 30, 2, 30}, CalendarUnit::month, 2, "2025-03-30T03:30:00+02:00"},
        {auckland, {2025, 9, 27, 2, 30}, CalendarUnit::day, 1, "2025-09-28T03:30:00+13:00"},
        {havana, {2025, 3, 8, 0, 30}, CalendarUnit::day, 1, "2025-03-09T01:30:00-04:00"},
        {havana, {2025, 3, 8, 0, 0}, CalendarUnit::day, 1, "2025-03-09T01:00:00-04:00"},
        // A wall time that exists twice is its first occurrence, from either side.
        {berlin, {2025, 10, 25, 2, 30}, CalendarUnit::day, 1, "2025-10-26T02:30:00+02:00"},
        {berlin, {2025, 10, 27, 2, 30}, CalendarUnit::day, -1, "2025-10-26T02:30:00+02:00"},
        {berlin, {2025, 9, 26, 2, 30}, CalendarUnit::month, 1, "2025-10-26T02:30:00+02:00"},
        {auckland, {2025, 4, 5, 2, 30}, CalendarUnit::day, 1, "2025-04-06T02:30:00+13:00"},
        {havana, {2025, 11, 1, 0, 30}, CalendarUnit::day, 1, "2025-11-02T00:30:00-04:00"},
        {havana, {2025, 11, 9, 0, 30}, CalendarUnit::week, -1, "2025-11-02T00:30:00-04:00"},
        // Hours are elapsed time.
        {berlin, {2025, 3, 30, 1, 30}, CalendarUnit::hour, 1, "2025-03-30T03:30:00+02:00"},
        {berlin, {2025, 10, 26, 2, 30}, CalendarUnit::hour, 1, "2025-10-26T02:30:00+01:00"},
        {berlin, {2025, 10, 26, 1, 30}, CalendarUnit::hour, 3, "2025-10-26T03:30:00+01:00"},
        {havana, {2025, 3, 8, 23, 30}, CalendarUnit::hour, 1, "2025-03-09T01:30:00-04:00"},
        {auckland, {2025, 4, 6, 2, 30}, CalendarUnit::hour, -1, "2025-04-06T01:30:00+13:00"},
        // Months and years fall back to the last day of a shorter month.
        {berlin, {2025, 1, 31, 9, 30}, CalendarUnit::month, 1, "2025-02-28T09:30:00+01:00"},
        {berlin, {2024, 1, 31, 9, 30}, CalendarUnit::month, 1, "2024-02-29T09:30:00+01:00"},
        {berlin, {2025, 3, 31, 9, 30}, CalendarUnit::month, -1, "2025-02-28T09:30:00+01:00"},
        {berlin, {2024, 8, 31, 9, 30}, CalendarUnit::month, 6, "2025-02-28T09:30:00+01:00"},
        {berlin, {2024, 11, 30, 9, 30}, CalendarUnit::month, 3, "2025-02-28T09:30:00+01:00"},
        {berlin, {2024, 2, 29, 9, 30}, CalendarUnit::year, 1, "2025-02-28T09:30:00+01:00"},
        {berlin, {2024, 2, 29, 9, 30}, CalendarUnit::year, 4, "2028-02-29T09:30:00+01:00"},
        {berlin, {2024, 12, 31, 23, 59}, CalendarUnit::month, 2, "2025-02-28T23:59:00+01:00"},
        // Weeks are seven days, same weekday and time.
        {berlin, {2025, 3, 25, 9, 30}, CalendarUnit::week, 1, "2025-04-01T09:30:00+02:00"},
        {berlin, {2025, 3, 25, 9, 30}, CalendarUnit::week, 2, "2025-04-08T09:30:00+02:00"},
        {auckland, {2025, 12, 30, 18, 0}, CalendarUnit::week, 1, "2026-01-06T18:00:00+13:00"},
        // Zero changes nothing.
        {berlin, {2025, 3, 30, 3, 30}, CalendarUnit::month, 0, "2025-03-30T03:30:00+02:00"},
    };
    for (const Case &c : cases) {
        const AppCalendar cal(c.zone, "en_US");
        const Date from = local(cal, c.from.y, c.from.mo, c.from.d, c.from.h, c.from.mi);
        EXPECT_EQ(iso(cal, cal.adding(c.unit, c.value, from)), QString(c.expected))
            << c.zone << " from " << iso(cal, from).toStdString() << " unit " << int(c.unit) << " by " << c.value;
    }
}

TEST(AppCalendar, AddingKeepsSubMillisecondsAndRefusesWhatCannotBeRepresented)
{
    const AppCalendar cal(berlin, "en_US");
    const Date from = local(cal, 2025, 3, 29, 9, 30).addingTimeInterval(0.123456);
    for (auto unit : {CalendarUnit::hour, CalendarUnit::day, CalendarUnit::week, CalendarUnit::month,
                      CalendarUnit::year}) {
        const auto next = cal.adding(unit, 1, from);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->microsecondsSince1970() % 1'000'000, 123456) << int(unit);
    }
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    for (auto unit : {CalendarUnit::hour, CalendarUnit::day, CalendarUnit::week, CalendarUnit::month,
                      CalendarUnit::year}) {
        EXPECT_EQ(cal.adding(unit, huge, from), std::nullopt) << int(unit);
        EXPECT_EQ(cal.adding(unit, -huge, from), std::nullopt) << int(unit);
    }
    EXPECT_EQ(cal.adding(CalendarUnit::day, 4'000'000'000LL, from), std::nullopt);
    EXPECT_EQ(cal.adding(CalendarUnit::year, 1'000'000'000LL, from), std::nullopt);
}

TEST(AppCalendar, WeekdaysAreSundayOneWhateverTheLocale)
{
    // 23 Mar 2025 is a Sunday.
    for (const char *locale : {"en_US", "de_DE", "en_GB", "fr_FR"}) {
        const AppCalendar cal(berlin, locale);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(cal.weekday(local(cal, 2025, 3, 23 + i, 12)), 1 + i) << locale << " day " << i;
    }
    // The weekday is the local one: 23:30 UTC on a Sunday is already Monday in Auckland.
    const Date sundayEvening = Date::fromSecondsSince1970(1742772600);   // 2025-03-23T23:30:00Z
    EXPECT_EQ(AppCalendar("UTC", "en_US").weekday(sundayEvening), 1);
    EXPECT_EQ(AppCalendar(auckland, "en_US").weekday(sundayEvening), 2);
    EXPECT_EQ(AppCalendar(havana, "en_US").weekday(sundayEvening), 1);

    EXPECT_EQ(AppCalendar(berlin, "en_US").firstWeekday(), 1);
    EXPECT_EQ(AppCalendar(berlin, "de_DE").firstWeekday(), 2);
    EXPECT_EQ(AppCalendar(berlin, "en_GB").firstWeekday(), 2);
}

TEST(AppCalendar, StartOfDayIsTheFirstInstantThatExists)
{
    struct Case {
        const char *zone;
        LocalTime at;
        const char *start;
        const char *nextStart;
    };
    const Case cases[] = {
        {berlin, {2025, 3, 30, 12}, "2025-03-30T00:00:00+01:00", "2025-03-31T00:00:00+02:00"},
        {berlin, {2025, 10, 26, 23, 59, 59}, "2025-10-26T00:00:00+02:00", "2025-10-27T00:00:00+01:00"},
        {auckland, {2025, 9, 28, 0, 0}, "2025-09-28T00:00:00+12:00", "2025-09-29T00:00:00+13:00"},
        // Havana's midnight is skipped on 9 Mar: the day starts at 01:00.
        {havana, {2025, 3, 9, 12}, "2025-03-09T01:00:00-04:00", "2025-03-10T00:00:00-04:00"},
        {havana, {2025, 3, 8, 12}, "2025-03-08T00:00:00-05:00", "2025-03-09T01:00:00-04:00"},
        // On 2 Nov the hour after midnight repeats: the day starts at the first midnight.
        {havana, {2025, 11, 2, 12}, "2025-11-02T00:00:00-04:00", "2025-11-03T00:00:00-05:00"},
        {havana, {2025, 12, 31, 23, 59, 59}, "2025-12-31T00:00:00-05:00", "2026-01-01T00:00:00-05:00"},
    };
    for (const Case &c : cases) {
        const AppCalendar cal(c.zone, "en_US");
        const Date at = local(cal, c.at.y, c.at.mo, c.at.d, c.at.h, c.at.mi, c.at.s);
        EXPECT_EQ(iso(cal, cal.startOfDay(at)), QString(c.start)) << c.zone << " " << iso(cal, at).toStdString();
        EXPECT_EQ(iso(cal, cal.startOfNextDay(at)), QString(c.nextStart)) << c.zone;
        const DayWindow window = DayWindow::containing(at, cal);
        EXPECT_EQ(window.start, cal.startOfDay(at));
        EXPECT_EQ(window.end, cal.startOfNextDay(at));
        const auto bounds = cal.dayOf(at);
        EXPECT_EQ(iso(cal, bounds.start), QString(c.start)) << c.zone;
        EXPECT_EQ(iso(cal, bounds.next), QString(c.nextStart)) << c.zone;
    }
    // The second 00:30 of Havana's repeated hour still belongs to 2 Nov.
    const AppCalendar cal(havana, "en_US");
    const Date secondHalfPast = local(cal, 2025, 11, 2, 0, 30).addingTimeInterval(3600);
    EXPECT_EQ(iso(cal, secondHalfPast), "2025-11-02T00:30:00-05:00");
    EXPECT_EQ(iso(cal, cal.startOfDay(secondHalfPast)), "2025-11-02T00:00:00-04:00");
}

TEST(DayWindow, HalfOpenAcrossShortAndLongDays)
{
    const AppCalendar cal(berlin, "en_US");
    const DayWindow shortDay = DayWindow::containing(local(cal, 2025, 3, 30, 12), cal);
    EXPECT_DOUBLE_EQ(shortDay.end.timeIntervalSince(shortDay.start), 23 * 3600.0);
    EXPECT_TRUE(shortDay.contains(local(cal, 2025, 3, 30, 23, 30)));
    EXPECT_TRUE(shortDay.contains(shortDay.end.addingTimeInterval(-0.000001)));
    EXPECT_FALSE(shortDay.contains(shortDay.end));
    EXPECT_TRUE(shortDay.contains(shortDay.start));
    EXPECT_FALSE(shortDay.contains(shortDay.start.addingTimeInterval(-0.000001)));

    const DayWindow longDay = DayWindow::containing(local(cal, 2025, 10, 26, 12), cal);
    EXPECT_DOUBLE_EQ(longDay.end.timeIntervalSince(longDay.start), 25 * 3600.0);
    EXPECT_TRUE(longDay.contains(local(cal, 2025, 10, 26, 23, 30)));
    EXPECT_TRUE(longDay.contains(longDay.end.addingTimeInterval(-0.5)));

    // Consecutive days tile time with no gap and no overlap.
    const AppCalendar havanaCal(havana, "de_DE");
    Date t = local(havanaCal, 2025, 3, 5);
    for (int i = 0; i < 10; ++i) {
        const DayWindow day = DayWindow::containing(t, havanaCal);
        const DayWindow next = DayWindow::containing(day.end, havanaCal);
        EXPECT_EQ(next.start, day.end);
        EXPECT_GT(next.end, next.start);
        t = day.end;
    }
}

TEST(DayWindow, TodayFollowsTheClockAndTheCurrentZone)
{
    ScopedCalendarSettings settings(berlin, "en_US");
    dispatch::ScopedVirtualClock clock(Date::fromSecondsSince1970(1743292800));   // 2025-03-30T00:00:00Z
    const AppCalendar cal = AppCalendar::current();
    EXPECT_EQ(iso(cal, DayWindow::today().start), "2025-03-30T00:00:00+01:00");
    EXPECT_EQ(iso(cal, DayWindow::today().end), "2025-03-31T00:00:00+02:00");
    clock->advance(22 * 3600 - 1);   // 23:59:59 CEST, the last second of the 23-hour day
    EXPECT_EQ(iso(cal, DayWindow::today().start), "2025-03-30T00:00:00+01:00");
    clock->advance(1);
    EXPECT_EQ(iso(cal, DayWindow::today().start), "2025-03-31T00:00:00+02:00");

    ScopedCalendarSettings elsewhere(auckland, "en_US");
    EXPECT_EQ(iso(AppCalendar::current(), DayWindow::today().start), "2025-03-31T00:00:00+13:00");
}

TEST(AppCalendar, DaysBetweenCountsCalendarDays)
{
    struct Case {
        const char *zone;
        LocalTime from, to;
        std::int64_t days;
    };
    const Case cases[] = {
        {berlin, {2025, 3, 29, 23, 0}, {2025, 3, 30, 0, 30}, 1},
        {berlin, {2025, 3, 30, 0, 0}, {2025, 3, 31, 0, 0}, 1},      // 23 hours
        {berlin, {2025, 10, 26, 0, 0}, {2025, 10, 26, 23, 59}, 0},  // 25 hours, one day
        {berlin, {2025, 3, 31, 0, 0}, {2025, 3, 30, 23, 0}, -1},
        {berlin, {2024, 12, 31, 23, 59}, {2025, 1, 1, 0, 0}, 1},
        {berlin, {2025, 1, 1}, {2026, 1, 1}, 365},
        {berlin, {2024, 1, 1}, {2025, 1, 1}, 366},
        // From a start of day that is 01:00 to the next, which is 00:00.
        {havana, {2025, 3, 9, 1, 0}, {2025, 3, 10, 0, 0}, 1},
        {havana, {2025, 3, 1}, {2025, 3, 31, 23, 59}, 30},
        {auckland, {2025, 4, 6, 23, 0}, {2025, 4, 5, 0, 0}, -1},
    };
    for (const Case &c : cases) {
        const AppCalendar cal(c.zone, "en_US");
        const Date from = local(cal, c.from.y, c.from.mo, c.from.d, c.from.h, c.from.mi);
        const Date to = local(cal, c.to.y, c.to.mo, c.to.d, c.to.h, c.to.mi);
        EXPECT_EQ(cal.daysBetween(from, to), c.days) << c.zone << " " << iso(cal, from).toStdString() << " → "
                                                    << iso(cal, to).toStdString();
    }
}

TEST(AppCalendar, NextStartOfWeekdayIsStrictlyAfter)
{
    struct Case {
        const char *zone;
        LocalTime after;
        int weekday;
        const char *expected;
    };
    const Case cases[] = {
        {berlin, {2025, 3, 24, 9, 30}, 4, "2025-03-26T00:00:00+01:00"},   // Monday → Wednesday
        {berlin, {2025, 3, 24, 9, 30}, 2, "2025-03-31T00:00:00+02:00"},   // Monday → next Monday
        {berlin, {2025, 3, 24, 0, 0}, 2, "2025-03-31T00:00:00+02:00"},    // from a Monday's start
        {berlin, {2025, 3, 29, 23, 59}, 1, "2025-03-30T00:00:00+01:00"},
        {havana, {2025, 3, 8, 10, 0}, 1, "2025-03-09T01:00:00-04:00"},    // skipped midnight
        {havana, {2025, 11, 1, 10, 0}, 1, "2025-11-02T00:00:00-04:00"},   // first of two midnights
        {auckland, {2025, 12, 31, 18, 0}, 5, "2026-01-01T00:00:00+13:00"},
        {berlin, {2025, 3, 24, 9, 30}, 0, "none"},
        {berlin, {2025, 3, 24, 9, 30}, 8, "none"},
    };
    for (const Case &c : cases) {
        const AppCalendar cal(c.zone, "de_DE");
        const Date after = local(cal, c.after.y, c.after.mo, c.after.d, c.after.h, c.after.mi);
        EXPECT_EQ(iso(cal, cal.nextStartOfWeekday(after, c.weekday)), QString(c.expected))
            << c.zone << " " << iso(cal, after).toStdString() << " weekday " << c.weekday;
    }
}

TEST(AppCalendar, WeekdayListsStartAtTheLocalesFirstWeekday)
{
    const AppCalendar us(berlin, "en_US");
    const AppCalendar de(berlin, "de_DE");

    const auto usDays = us.orderedWeekdays();
    ASSERT_EQ(usDays.size(), 7);
    EXPECT_EQ(usDays.front(), qMakePair(1, QStringLiteral("Sunday")));
    EXPECT_EQ(usDays.back(), qMakePair(7, QStringLiteral("Saturday")));

    const auto deDays = de.orderedWeekdays();
    ASSERT_EQ(deDays.size(), 7);
    QList<int> numbers;
    for (const auto &p : deDays)
        numbers.append(p.first);
    EXPECT_EQ(numbers, (QList<int>{2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(deDays.front().second, "Montag");
    EXPECT_EQ(deDays.back(), qMakePair(1, QStringLiteral("Sonntag")));

    EXPECT_EQ(us.selectedWeekdaySymbols({4, 1, 2}), (QStringList{"Sunday", "Monday", "Wednesday"}));
    EXPECT_EQ(de.selectedWeekdaySymbols({4, 1, 2, 2, 0, 8, -1}), (QStringList{"Montag", "Mittwoch", "Sonntag"}));
    EXPECT_EQ(de.selectedWeekdaySymbols({}), QStringList{});

    EXPECT_EQ(us.orderedVeryShortWeekdaySymbols(), (QStringList{"S", "M", "T", "W", "T", "F", "S"}));
    EXPECT_EQ(de.orderedVeryShortWeekdaySymbols(), (QStringList{"M", "D", "M", "D", "F", "S", "S"}));

    // A Saturday-first week wraps after the last number.
    const AppCalendar eg("Africa/Cairo", "ar_EG");
    ASSERT_EQ(eg.firstWeekday(), 7);
    QList<int> egNumbers;
    for (const auto &p : eg.orderedWeekdays())
        egNumbers.append(p.first);
    EXPECT_EQ(egNumbers, (QList<int>{7, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(eg.orderedWeekdays().front().second, eg.weekdaySymbols().back());
    EXPECT_EQ(eg.orderedVeryShortWeekdaySymbols().front(), eg.veryShortStandaloneWeekdaySymbols().back());
    EXPECT_EQ(eg.selectedWeekdaySymbols({1, 7}), (QStringList{eg.weekdaySymbols()[6], eg.weekdaySymbols()[0]}));
}

// The user's settings are read at each call: a change of zone or locale is seen at once.
TEST(AppCalendar, CurrentReadsSettingsAtTheMomentOfTheCall)
{
    const QByteArray savedTz = qgetenv("TZ");
    const QByteArray savedLcAll = qgetenv("LC_ALL");
    const QByteArray savedLcTime = qgetenv("LC_TIME");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    const bool hadLcAll = qEnvironmentVariableIsSet("LC_ALL");
    const bool hadLcTime = qEnvironmentVariableIsSet("LC_TIME");

    qputenv("TZ", "Pacific/Auckland");
    qputenv("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(AppCalendar::current().timeZoneId(), "Pacific/Auckland");
    EXPECT_EQ(AppCalendar::current().localeId(), "de_DE");
    EXPECT_EQ(AppCalendar::current().firstWeekday(), 2);

    qputenv("TZ", ":America/Havana");
    qunsetenv("LC_ALL");
    qputenv("LC_TIME", "en_US.UTF-8@calendar");
    EXPECT_EQ(AppCalendar::current().timeZoneId(), "America/Havana");
    EXPECT_EQ(AppCalendar::current().localeId(), "en_US");
    qputenv("LC_TIME", "C");
    EXPECT_EQ(AppCalendar::current().localeId(), "en_US");

    {
        ScopedCalendarSettings override(berlin, "de_DE");
        EXPECT_EQ(AppCalendar::current().timeZoneId(), berlin);
        EXPECT_EQ(AppCalendar::current().localeId(), "de_DE");
        {
            ScopedCalendarSettings inner(auckland, "en_US");
            EXPECT_EQ(AppCalendar::current().timeZoneId(), auckland);
        }
        EXPECT_EQ(AppCalendar::current().timeZoneId(), berlin);
    }
    EXPECT_EQ(AppCalendar::current().timeZoneId(), "America/Havana");

    auto restore = [](const char *name, bool had, const QByteArray &value) {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    restore("TZ", hadTz, savedTz);
    restore("LC_ALL", hadLcAll, savedLcAll);
    restore("LC_TIME", hadLcTime, savedLcTime);
}

TEST(AppCalendar, CopiesAreIndependent)
{
    const AppCalendar a(berlin, "en_US");
    AppCalendar b = a;
    const Date t = local(a, 2025, 3, 30, 12);
    // Using one copy (which moves its ICU calendar) must not disturb the other.
    EXPECT_EQ(iso(b, b.adding(CalendarUnit::month, 5, t)), "2025-08-30T12:00:00+02:00");
    EXPECT_EQ(iso(a, a.startOfDay(t)), "2025-03-30T00:00:00+01:00");
    b = AppCalendar(auckland, "de_DE");
    EXPECT_EQ(b.timeZoneId(), auckland);
    EXPECT_EQ(a.timeZoneId(), berlin);
}

}  // namespace
