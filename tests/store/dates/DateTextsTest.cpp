/*
 * Checks the texts shown for dates, the day arithmetic behind them and the task count text against
 * tables of expected strings. The DateTexts fixture pins the two things these functions read
 * implicitly, the current calendar and the current time; a test calls at() first and then builds
 * its dates with date(), which reads wall times in the zone just set. Many rows sit minutes from
 * midnight or a new year, where counting hours instead of calendar days would give another answer.
 */
#include "store/dates/DateFunctions.h"
#include "store/model/TasksCountText.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Strings.h"

#include "DomainTestSupport.h"

#include <gtest/gtest.h>

using domaintest::iso;
using domaintest::local;
using foundation::Date;

namespace {

struct Local {
    int y, mo, d, h = 0, mi = 0, s = 0;
};

// Takes the day word from the string table instead of spelling it out, so a change of wording
// there does not break the tests.
QString lowered(const char *key)
{
    return foundation::localized(key).toLower();
}

// Puts the clock at a local wall time of the zone, and the current calendar in that zone.
class DateTexts : public ::testing::Test {
protected:
    // The settings must be in place before the clock, because the wall time of now is turned into
    // an instant by the current calendar. A test may call this repeatedly: emplace() destroys the
    // previous scoped object before it builds the new one, so the scopes replace each other and do
    // not nest.
    void at(const char *zone, const char *locale, Local now)
    {
        settings_.emplace(zone, locale);
        const AppCalendar cal = AppCalendar::current();
        clock_.emplace(local(cal, now.y, now.mo, now.d, now.h, now.mi, now.s));
    }
    Date date(Local l) const { return local(AppCalendar::current(), l.y, l.mo, l.d, l.h, l.mi, l.s); }

private:
    std::optional<ScopedCalendarSettings> settings_;
    std::optional<dispatch::ScopedVirtualClock> clock_;
};

// One moment and one date seen from it, both as local times. Rows named "Other" need both texts,
// since a null text makes the test look up a day word. The day distance is by calendar: from 15
// Jun 00:10, 14 Jun 00:00 is more than 24 hours back and still "Yesterday", while from 23:50 a
// time 15 minutes ahead is "Tomorrow".
struct TextCase {
    Local now;
    Local date;
    const char *dayName;
    const char *enUS;   // nullptr: the lower-cased day word of dayName
    const char *deDE;
};

// Just after and just before midnight, and across a new year; the other-year texts carry "yy".
const TextCase textCases[] = {
    {{2025, 6, 15, 0, 10}, {2025, 6, 14, 23, 59, 59}, "Yesterday", nullptr, nullptr},
    {{2025, 6, 15, 0, 10}, {2025, 6, 14, 0, 0}, "Yesterday", nullptr, nullptr},
    {{2025, 6, 15, 0, 10}, {2025, 6, 13, 23, 59, 59}, "Other", "Jun 13", "13. Juni"},
    {{2025, 6, 15, 0, 10}, {2025, 6, 15, 0, 0}, "Today", nullptr, nullptr},
    {{2025, 6, 15, 0, 10}, {2025, 6, 15, 23, 59, 59}, "Today", nullptr, nullptr},
    {{2025, 6, 15, 0, 10}, {2025, 6, 16, 0, 0}, "Tomorrow", nullptr, nullptr},
    {{2025, 6, 15, 23, 50}, {2025, 6, 16, 0, 5}, "Tomorrow", nullptr, nullptr},
    {{2025, 6, 15, 23, 50}, {2025, 6, 17, 0, 0}, "Other", "Jun 17", "17. Juni"},
    {{2025, 6, 15, 12, 0}, {2025, 3, 5, 9, 0}, "Other", "Mar 5", "5. März"},
    {{2025, 6, 15, 12, 0}, {2026, 1, 2, 9, 0}, "Other", "Jan 2, 26", "2. Jan. 26"},
    {{2025, 6, 15, 12, 0}, {2024, 12, 31, 9, 0}, "Other", "Dec 31, 24", "31. Dez. 24"},
    {{2025, 12, 31, 23, 50}, {2026, 1, 1, 0, 5}, "Tomorrow", nullptr, nullptr},
    {{2025, 12, 31, 23, 50}, {2026, 1, 2, 0, 5}, "Other", "Jan 2, 26", "2. Jan. 26"},
    {{2026, 1, 1, 0, 5}, {2025, 12, 31, 23, 50}, "Yesterday", nullptr, nullptr},
    {{2026, 1, 1, 0, 5}, {2025, 12, 30, 23, 50}, "Other", "Dec 30, 25", "30. Dez. 25"},
    // 29 Dec 2025 already lies in week-year 2026: the calendar year decides.
    {{2025, 12, 29, 12, 0}, {2025, 3, 5, 9, 0}, "Other", "Mar 5", "5. März"},
};

TEST_F(DateTexts, DisplayTextAndAnalyticsDayName)
{
    for (const char *locale : {"en_US", "de_DE"}) {
        for (const TextCase &c : textCases) {
            at("Europe/Berlin", locale, c.now);
            const Date d = date(c.date);
            EXPECT_EQ(analyticsDayName(d), QString(c.dayName)) << locale << " " << iso(AppCalendar::current(), d).toStdString();
            const char *text = QString(locale) == "en_US" ? c.enUS : c.deDE;
            QString expected;
            if (text)
                expected = QString::fromUtf8(text);
            else
                expected = lowered(QString(c.dayName) == "Yesterday" ? "kYesterday"
                                   : QString(c.dayName) == "Today"   ? "kToday"
                                                                     : "kTomorrow");
            EXPECT_EQ(displayText(d), expected) << locale << " " << iso(AppCalendar::current(), d).toStdString();
        }
    }
}

TEST_F(DateTexts, DayNamesFollowTheCurrentZone)
{
    // 22:30 UTC on 14 Jun: still the 14th in Havana, already the 15th in Auckland.
    const Date instant = Date::fromSecondsSince1970(1749940200);
    at("Pacific/Auckland", "en_US", {2025, 6, 15, 12, 0});
    EXPECT_EQ(analyticsDayName(instant), "Today");
    at("America/Havana", "en_US", {2025, 6, 15, 12, 0});
    EXPECT_EQ(analyticsDayName(instant), "Yesterday");
    EXPECT_EQ(displayText(instant), lowered("kYesterday"));
    // The count runs from the first argument to the second. Noon in Havana is 16:00 UTC, only 17.5
    // hours after the instant, yet the calendar day differs and the result is -1.
    EXPECT_EQ(daysBetween(dispatch::now(), instant), -1);
    at("Pacific/Auckland", "en_US", {2025, 6, 15, 12, 0});
    EXPECT_EQ(daysBetween(dispatch::now(), instant), 0);
}

TEST_F(DateTexts, FormattedReminderDateUsesTheFixedPatternWithLocalNames)
{
    struct Case {
        const char *zone;
        const char *locale;
        Local date;
        const char *expected;
    };
    // The order is weekday, month, day in both languages, hence "März 3" in German, and the year
    // is left out even for a date in 2026. The Havana row lies in the first hour of a day that has
    // no midnight.
    const Case cases[] = {
        {"Europe/Berlin", "en_US", {2025, 3, 3, 9, 0}, "Mon, Mar 3"},
        {"Europe/Berlin", "de_DE", {2025, 3, 3, 9, 0}, "Mo., März 3"},
        {"Europe/Berlin", "en_US", {2026, 12, 25, 23, 59}, "Fri, Dec 25"},
        {"Europe/Berlin", "de_DE", {2026, 12, 25, 23, 59}, "Fr., Dez. 25"},
        {"America/Havana", "en_US", {2025, 3, 9, 1, 0}, "Sun, Mar 9"},
    };
    for (const Case &c : cases) {
        at(c.zone, c.locale, {2025, 6, 15, 12});
        EXPECT_EQ(formattedReminderDate(date(c.date)), QString::fromUtf8(c.expected)) << c.zone << " " << c.locale;
    }
    EXPECT_EQ(formattedReminderDate(std::nullopt), std::nullopt);

    // The same instant is a different day in another zone.
    const Date instant = Date::fromSecondsSince1970(1741003200);   // 2025-03-03T12:00:00Z
    at("Pacific/Auckland", "en_US", {2025, 6, 15, 12});
    EXPECT_EQ(formattedReminderDate(instant), "Tue, Mar 4");

    // A section key: every instant of one day gives one text, also on a 23-hour day.
    at("Europe/Berlin", "de_DE", {2025, 6, 15, 12});
    const AppCalendar cal = AppCalendar::current();
    const Date start = local(cal, 2025, 3, 30);
    // The last millisecond is found from the start of the next day. Adding 24 hours to the start
    // would land at 01:00 on 31 March, since the clocks go forward on the 30th.
    EXPECT_EQ(formattedReminderDate(start), formattedReminderDate(cal.startOfNextDay(start).addingTimeInterval(-0.001)));
    EXPECT_NE(formattedReminderDate(start), formattedReminderDate(cal.startOfNextDay(start)));
}

TEST_F(DateTexts, FormattedShortReminderDateAddsTheYearOnlyForAnotherYear)
{
    struct Case {
        Local now;
        Local date;
        const char *expected;
    };
    // Day and month carry no leading zeros and the pattern is the same in both locales. The
    // calendar year decides, not the distance: 23:50 on 31 Dec to 00:10 on 1 Jan is 20 minutes and
    // still adds "26".
    const Case cases[] = {
        {{2025, 6, 15, 12}, {2025, 3, 5, 9}, "5.3"},
        {{2025, 6, 15, 12}, {2026, 3, 5, 9}, "5.3.26"},
        {{2025, 6, 15, 12}, {2024, 11, 25, 9}, "25.11.24"},
        {{2025, 12, 31, 23, 50}, {2026, 1, 1, 0, 10}, "1.1.26"},
        {{2026, 1, 1, 0, 10}, {2026, 1, 1, 0, 5}, "1.1"},
        {{2025, 12, 29, 12}, {2025, 12, 31, 9}, "31.12"},
    };
    for (const char *locale : {"en_US", "de_DE"}) {
        for (const Case &c : cases) {
            at("Europe/Berlin", locale, c.now);
            EXPECT_EQ(formattedShortReminderDate(date(c.date)), QString(c.expected)) << locale;
        }
    }
    EXPECT_EQ(formattedShortReminderDate(std::nullopt), std::nullopt);
}

TEST_F(DateTexts, EndOfMonthIsTheLastSecondOfTheMonth)
{
    struct Case {
        const char *zone;
        Local date;
        const char *expected;
    };
    // The offset in the result is the one in force at the month's end, not at the given date: 1
    // March in Berlin has +01:00, 31 March +02:00. Havana still has -04:00 on 31 October because
    // its clocks change on 2 November.
    const Case cases[] = {
        {"Europe/Berlin", {2024, 2, 15, 10}, "2024-02-29T23:59:59+01:00"},
        {"Europe/Berlin", {2025, 2, 15, 10}, "2025-02-28T23:59:59+01:00"},
        {"Europe/Berlin", {2025, 1, 31, 10}, "2025-01-31T23:59:59+01:00"},
        {"Europe/Berlin", {2025, 3, 1, 0}, "2025-03-31T23:59:59+02:00"},
        {"Europe/Berlin", {2025, 12, 31, 23, 59, 59}, "2025-12-31T23:59:59+01:00"},
        {"Pacific/Auckland", {2025, 9, 10, 10}, "2025-09-30T23:59:59+13:00"},
        {"America/Havana", {2025, 10, 31, 10}, "2025-10-31T23:59:59-04:00"},
    };
    for (const Case &c : cases) {
        at(c.zone, "en_US", {2025, 6, 15, 12});
        EXPECT_EQ(iso(AppCalendar::current(), endOfMonth(date(c.date))), QString(c.expected)) << c.zone;
    }

    at("Europe/Berlin", "en_US", {2025, 6, 15, 12});
    const AppCalendar cal = AppCalendar::current();
    EXPECT_EQ(iso(cal, addingMonths(date({2025, 3, 31, 8}), -1)), "2025-02-28T08:00:00+01:00");
    EXPECT_EQ(iso(cal, addingMonths(date({2025, 1, 31, 8}), 13)), "2026-02-28T08:00:00+01:00");
    // A count of 2^40 months must give no date. Cut to 32 bits it would become 0 and return the
    // given date as if the step had worked.
    EXPECT_EQ(addingMonths(date({2025, 1, 31, 8}), std::int64_t(1) << 40), std::nullopt);
}

TEST(TasksCountText, AbsentBelowOneElseNumberSpaceAndPluralText)
{
    // The plural goes by the whole number, so 21 takes "tasks" although it ends in 1, and large
    // numbers get no group separator.
    EXPECT_EQ(tasksCountText(0), std::nullopt);
    EXPECT_EQ(tasksCountText(-2), std::nullopt);
    EXPECT_EQ(tasksCountText(1), QStringLiteral("1 task"));
    EXPECT_EQ(tasksCountText(3), QStringLiteral("3 tasks"));
    EXPECT_EQ(tasksCountText(21), QStringLiteral("21 tasks"));
    EXPECT_EQ(tasksCountText(100000), QStringLiteral("100000 tasks"));
}

}  // namespace
