/*
 * Pins down how the next date of a repeating task is found and how repeat rules are stored,
 * validated and matched to the preset periods. Tables of steps go through checkSteps(), which
 * calls nextDate() with an explicit calendar and compares local times with their offsets, so an
 * error of one hour at a clock change is visible. The RepeatRuleModel tests follow a rule from its
 * stored text to a checked value, and from a preset key to a rule and back. Where a function reads
 * the current calendar or time, the test sets them through scoped objects that must outlive the
 * call.
 */
#include "store/dates/RepeatPeriod.h"
#include "store/dates/RepeatRuleModel.h"

#include "platform/dispatch/VirtualClock.h"

#include "DomainTestSupport.h"

#include <gtest/gtest.h>

using domaintest::iso;
using domaintest::local;
using foundation::Date;

namespace {

using Weekdays = std::optional<QList<int>>;

// Frequencies 0 to 4 stand for hour, day, week, month and year; another number makes a rule that
// yields no next date. Weekdays run from Sunday 1 to Saturday 7. The values are stored as given,
// which lets the tests build rules that fromStored() would correct.
RepeatRuleModel rule(std::int64_t frequency, std::int64_t interval, Weekdays weekdays = std::nullopt)
{
    return RepeatRuleModel{frequency, interval, std::move(weekdays)};
}

TEST(RepeatPeriod, RawValuesAreTheStoredKeysInCaseOrder)
{
    // The keys are matched exactly: a different case, a trailing space or the near miss "kCustom"
    // gives no period. Since these strings are stored, renaming one would make existing data
    // unreadable.
    EXPECT_EQ(repeatPeriodAllKeys(),
              (QStringList{"kNever", "kHourly", "kDaily", "kWeekly", "kFortnightly", "kMonthly", "kEvery3months",
                           "kEvery6months", "kYearly", "kRepeatCustom"}));
    for (const RepeatPeriod p : allRepeatPeriods())
        EXPECT_EQ(repeatPeriodFromRawValue(rawValue(p)), p);
    for (const char *other : {"", "kmonthly", "kMonthly ", "kCustom", "kEvery3Months", "never"})
        EXPECT_EQ(repeatPeriodFromRawValue(QString(other)), std::nullopt) << other;
    EXPECT_EQ(repeatPeriodFromRawValue(std::optional<QString>{}), std::nullopt);
    EXPECT_EQ(repeatPeriodFromRawValue(std::optional<QString>{"kYearly"}), RepeatPeriod::yearly);
}

struct Local {
    int y, mo, d, h = 0, mi = 0;
};

// expected is the local time with its offset, or "none" where the period or rule gives no next
// date.
struct StepCase {
    const char *name;
    RepeatPeriod period;
    std::optional<RepeatRuleModel> rule;
    Local from;
    const char *expected;
};

void checkSteps(const char *zone, std::initializer_list<StepCase> cases)
{
    const AppCalendar cal(zone, "en_US");
    for (const StepCase &c : cases) {
        const Date from = local(cal, c.from.y, c.from.mo, c.from.d, c.from.h, c.from.mi);
        EXPECT_EQ(iso(cal, nextDate(c.period, from, c.rule, cal)), QString(c.expected))
            << zone << ": " << c.name << " from " << iso(cal, from).toStdString();
    }
}

// 24 Mar 2025 is a Monday; Berlin moves to summer time on 30 Mar.
TEST(RepeatPeriod, PresetsStepByTheirUnitKeepingTheTimeOfDay)
{
    // Hours are added as elapsed time, the larger units on the calendar. One hour after 01:30 on
    // 30 March is 03:30, because 02:00 to 02:59 does not exist, while a day after 09:30 on the
    // 29th is 09:30 again, just 23 hours later. A day missing from the target month falls back to
    // its last: 30 November plus three months is 28 February.
    checkSteps("Europe/Berlin", {
        {"never", RepeatPeriod::never, std::nullopt, {2025, 3, 25, 9, 30}, "none"},
        {"never ignores a rule", RepeatPeriod::never, rule(1, 1), {2025, 3, 25, 9, 30}, "none"},
        {"hourly", RepeatPeriod::hourly, std::nullopt, {2025, 3, 30, 1, 30}, "2025-03-30T03:30:00+02:00"},
        {"daily", RepeatPeriod::daily, std::nullopt, {2025, 3, 29, 9, 30}, "2025-03-30T09:30:00+02:00"},
        {"weekly Tuesday", RepeatPeriod::weekly, std::nullopt, {2025, 3, 25, 9, 30}, "2025-04-01T09:30:00+02:00"},
        {"fortnightly", RepeatPeriod::fortnightly, std::nullopt, {2025, 3, 25, 9, 30}, "2025-04-08T09:30:00+02:00"},
        {"monthly from 31 Jan", RepeatPeriod::monthly, std::nullopt, {2025, 1, 31, 9, 30}, "2025-02-28T09:30:00+01:00"},
        {"every 3 months from 30 Nov", RepeatPeriod::every3months, std::nullopt, {2024, 11, 30, 9, 30},
         "2025-02-28T09:30:00+01:00"},
        {"every 6 months from 31 Aug", RepeatPeriod::every6months, std::nullopt, {2024, 8, 31, 9, 30},
         "2025-02-28T09:30:00+01:00"},
        {"yearly from 29 Feb", RepeatPeriod::yearly, std::nullopt, {2024, 2, 29, 9, 30}, "2025-02-28T09:30:00+01:00"},
        {"a preset ignores the rule", RepeatPeriod::daily, rule(2, 1, QList<int>{2}), {2025, 3, 24, 9, 30},
         "2025-03-25T09:30:00+01:00"},
    });
}

TEST(RepeatPeriod, CustomRulesByCountOfUnits)
{
    // Five hours after 23:00+02:00 is 03:00+01:00, four hours on by the wall clock, because one
    // hour repeats that night. nextDate() takes the interval as it stands: 0 returns the same date
    // and -2 steps back, so a caller that needs progress has to pass a validated rule. Four years
    // from 29 February 2024 reach another leap year, and the day is kept.
    checkSteps("Europe/Berlin", {
        {"no rule", RepeatPeriod::custom, std::nullopt, {2025, 3, 24, 9, 30}, "none"},
        {"frequency 5", RepeatPeriod::custom, rule(5, 1), {2025, 3, 24, 9, 30}, "none"},
        {"frequency -1", RepeatPeriod::custom, rule(-1, 1), {2025, 3, 24, 9, 30}, "none"},
        {"hourly 5", RepeatPeriod::custom, rule(0, 5), {2025, 10, 25, 23, 0}, "2025-10-26T03:00:00+01:00"},
        {"daily 3", RepeatPeriod::custom, rule(1, 3), {2025, 3, 28, 9, 30}, "2025-03-31T09:30:00+02:00"},
        {"daily 0 is the same date", RepeatPeriod::custom, rule(1, 0), {2025, 3, 24, 9, 30},
         "2025-03-24T09:30:00+01:00"},
        {"hourly -2 goes back", RepeatPeriod::custom, rule(0, -2), {2025, 3, 24, 9, 30}, "2025-03-24T07:30:00+01:00"},
        {"monthly 2 from 31 Dec", RepeatPeriod::custom, rule(3, 2), {2024, 12, 31, 8, 0}, "2025-02-28T08:00:00+01:00"},
        {"monthly 0", RepeatPeriod::custom, rule(3, 0), {2025, 1, 31, 8, 0}, "2025-01-31T08:00:00+01:00"},
        {"yearly 4 from 29 Feb", RepeatPeriod::custom, rule(4, 4), {2024, 2, 29, 8, 0}, "2028-02-29T08:00:00+01:00"},
        {"weekdays are ignored by daily", RepeatPeriod::custom, rule(1, 1, QList<int>{4}), {2025, 3, 24, 9, 30},
         "2025-03-25T09:30:00+01:00"},
    });
}

TEST(RepeatPeriod, CustomWeeklyLandsOnTheStartOfTheNextListedWeekday)
{
    // The expected dates follow one rule. The first listed weekday greater than the starting one
    // wins, and the interval plays no part; if there is none, the search wraps to the list's start
    // in the next week and adds interval - 1 further weeks. {2,4} every 3 from Wednesday 26 March
    // finds nothing above 4, wraps to Monday 31 March and adds two weeks: 14 April. The time of
    // day is dropped, and the starting day itself does not count even at its first instant.
    checkSteps("Europe/Berlin", {
        {"{Mon,Wed} from Monday", RepeatPeriod::custom, rule(2, 1, QList<int>{2, 4}), {2025, 3, 24, 9, 30},
         "2025-03-26T00:00:00+01:00"},
        {"{Mon,Wed} from Wednesday", RepeatPeriod::custom, rule(2, 1, QList<int>{2, 4}), {2025, 3, 26, 9, 30},
         "2025-03-31T00:00:00+02:00"},
        {"{Mon,Wed}/3 from Wednesday", RepeatPeriod::custom, rule(2, 3, QList<int>{2, 4}), {2025, 3, 26, 9, 30},
         "2025-04-14T00:00:00+02:00"},
        {"{Mon,Wed}/3 from Monday stays in the week", RepeatPeriod::custom, rule(2, 3, QList<int>{2, 4}),
         {2025, 3, 24, 9, 30}, "2025-03-26T00:00:00+01:00"},
        {"{Mon} from Monday", RepeatPeriod::custom, rule(2, 1, QList<int>{2}), {2025, 3, 24, 9, 30},
         "2025-03-31T00:00:00+02:00"},
        {"{Mon} from Monday's start", RepeatPeriod::custom, rule(2, 1, QList<int>{2}), {2025, 3, 24, 0, 0},
         "2025-03-31T00:00:00+02:00"},
        {"interval 0 acts as 1", RepeatPeriod::custom, rule(2, 0, QList<int>{2}), {2025, 3, 24, 9, 30},
         "2025-03-31T00:00:00+02:00"},
        {"negative interval acts as 1", RepeatPeriod::custom, rule(2, -4, QList<int>{2}), {2025, 3, 24, 9, 30},
         "2025-03-31T00:00:00+02:00"},
        // Sunday is 1, the smallest number, whatever the locale's first weekday.
        {"{Sun,Wed}/2 from Wednesday", RepeatPeriod::custom, rule(2, 2, QList<int>{1, 4}), {2025, 3, 26, 9, 30},
         "2025-04-06T00:00:00+02:00"},
        {"{Sun,Wed}/2 from Sunday", RepeatPeriod::custom, rule(2, 2, QList<int>{1, 4}), {2025, 3, 30, 10, 0},
         "2025-04-02T00:00:00+02:00"},
        {"{Sun,Wed}/2 from Saturday", RepeatPeriod::custom, rule(2, 2, QList<int>{1, 4}), {2025, 3, 29, 10, 0},
         "2025-04-06T00:00:00+02:00"},
        {"{Mon}/2 from Sunday is tomorrow", RepeatPeriod::custom, rule(2, 2, QList<int>{2}), {2025, 3, 30, 10, 0},
         "2025-03-31T00:00:00+02:00"},
        {"{Sat} from Saturday 23:59", RepeatPeriod::custom, rule(2, 1, QList<int>{7}), {2025, 3, 29, 23, 59},
         "2025-04-05T00:00:00+02:00"},
        // The list is taken in its order: an unsorted list picks the first larger entry.
        {"unsorted list as given", RepeatPeriod::custom, rule(2, 1, QList<int>{6, 4}), {2025, 3, 24, 9, 30},
         "2025-03-28T00:00:00+01:00"},
        {"absent weekdays", RepeatPeriod::custom, rule(2, 1), {2025, 3, 24, 9, 30}, "none"},
        {"empty weekdays", RepeatPeriod::custom, rule(2, 1, QList<int>{}), {2025, 3, 24, 9, 30}, "none"},
        {"weekday out of range", RepeatPeriod::custom, rule(2, 1, QList<int>{9}), {2025, 3, 24, 9, 30}, "none"},
    });
}

// In Havana the night of 8 → 9 Mar 2025 skips 00:00–00:59: Sunday 9 Mar starts at 01:00.
TEST(RepeatPeriod, CustomWeeklyInAZoneWhoseMidnightIsSkipped)
{
    // Results are the start of the day, which need not be 00:00. From Saturday 1 March, {1} every
    // 2 wraps to Sunday the 2nd, adds one week and lands on the 9th at 01:00. The extra weeks must
    // be counted in days before the day's start is taken, or the 01:00 would be carried on to the
    // 16th. On 2 November midnight occurs twice, and the first one, still at -04:00, is meant.
    checkSteps("America/Havana", {
        {"{Sun} reaches the day that starts at 01:00", RepeatPeriod::custom, rule(2, 1, QList<int>{1}),
         {2025, 3, 8, 10, 0}, "2025-03-09T01:00:00-04:00"},
        {"{Sun}/2 lands on the short Sunday", RepeatPeriod::custom, rule(2, 2, QList<int>{1}), {2025, 3, 1, 10, 0},
         "2025-03-09T01:00:00-04:00"},
        // The found day starts at 01:00; the day a week later starts at 00:00, and that is the result.
        {"{Sun}/2 from Sunday, over the short Sunday", RepeatPeriod::custom, rule(2, 2, QList<int>{1}),
         {2025, 3, 2, 10, 0}, "2025-03-16T00:00:00-04:00"},
        {"{Sun}/2 from the short Sunday", RepeatPeriod::custom, rule(2, 2, QList<int>{1}), {2025, 3, 9, 10, 0},
         "2025-03-23T00:00:00-04:00"},
        {"{Sat,Sun}/3 from Sunday", RepeatPeriod::custom, rule(2, 3, QList<int>{1, 7}), {2025, 3, 2, 10, 0},
         "2025-03-08T00:00:00-05:00"},
        {"{Sun}/3 from Sunday", RepeatPeriod::custom, rule(2, 3, QList<int>{1}), {2025, 2, 23, 10, 0},
         "2025-03-16T00:00:00-04:00"},
        {"{Sun} into the repeated hour", RepeatPeriod::custom, rule(2, 1, QList<int>{1}), {2025, 11, 1, 10, 0},
         "2025-11-02T00:00:00-04:00"},
        {"daily over the gap", RepeatPeriod::daily, std::nullopt, {2025, 3, 8, 0, 30}, "2025-03-09T01:30:00-04:00"},
    });
}

TEST(RepeatPeriod, ChainedStepsKeepFallBacksAndGapShifts)
{
    const AppCalendar cal("Europe/Berlin", "de_DE");
    // The check of d in the loop condition keeps an absent date from being dereferenced; the
    // absent result itself is still listed as "none".
    auto chain = [&](RepeatPeriod p, std::optional<RepeatRuleModel> r, Date from, int steps) {
        QStringList out;
        std::optional<Date> d = from;
        for (int i = 0; i < steps && d; ++i) {
            d = nextDate(p, *d, r, cal);
            out.append(iso(cal, d));
        }
        return out;
    };
    // 31 Jan → 28 Feb, and then the 28th: each step starts from the previous value.
    EXPECT_EQ(chain(RepeatPeriod::monthly, std::nullopt, local(cal, 2025, 1, 31, 9, 30), 3),
              (QStringList{"2025-02-28T09:30:00+01:00", "2025-03-28T09:30:00+01:00", "2025-04-28T09:30:00+02:00"}));
    // A time moved out of the gap stays where it was moved.
    EXPECT_EQ(chain(RepeatPeriod::daily, std::nullopt, local(cal, 2025, 3, 29, 2, 30), 2),
              (QStringList{"2025-03-30T03:30:00+02:00", "2025-03-31T03:30:00+02:00"}));
    // Hourly over the autumn change visits 02:30 twice.
    EXPECT_EQ(chain(RepeatPeriod::hourly, std::nullopt, local(cal, 2025, 10, 26, 1, 30), 3),
              (QStringList{"2025-10-26T02:30:00+02:00", "2025-10-26T02:30:00+01:00", "2025-10-26T03:30:00+01:00"}));
}

TEST(RepeatPeriod, UsesTheCurrentCalendarByDefault)
{
    const Date instant = Date::fromSecondsSince1970(1743292800);   // 2025-03-30T00:00:00Z, a Sunday
    ScopedCalendarSettings berlin("Europe/Berlin", "en_US");
    const auto inBerlin = nextDate(RepeatPeriod::custom, instant, rule(2, 1, QList<int>{2}));
    // The second scope overrides the first while both are alive. Both calls see a Sunday and pick
    // Monday 31 March, but each takes midnight in its own zone, so the two results are 11 hours
    // apart.
    ScopedCalendarSettings auckland("Pacific/Auckland", "en_US");   // already Sunday 13:00 there
    const auto inAuckland = nextDate(RepeatPeriod::custom, instant, rule(2, 1, QList<int>{2}));
    EXPECT_EQ(iso(AppCalendar("Europe/Berlin", "en_US"), inBerlin), "2025-03-31T00:00:00+02:00");
    EXPECT_EQ(iso(AppCalendar("Pacific/Auckland", "en_US"), inAuckland), "2025-03-31T00:00:00+13:00");
}

TEST(RepeatRuleModel, StoredWeekdayTextIsReadLeniently)
{
    struct Case {
        std::optional<QString> text;
        Weekdays parsed;
    };
    // Absent text gives an absent list, empty text an empty one. Entries that are not plain
    // decimal integers are dropped one by one, and so is a number too large for int. Nothing is
    // trimmed, sorted, merged or checked for range here: " 5,5 ,5" gives one 5 because the two
    // entries with spaces are rejected, not because duplicates are removed.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"", QList<int>{}},
        {"2,4,6", QList<int>{2, 4, 6}},
        {"2,,x,4", QList<int>{2, 4}},
        {",", QList<int>{}},
        {"+3,-1,007", QList<int>{3, -1, 7}},
        {" 5,5 ,5", QList<int>{5}},
        {"+,-,3x,0x3,1.0", QList<int>{}},
        {"6,2", QList<int>{6, 2}},
        {"99999999999,1", QList<int>{1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RepeatRuleModel::parseWeekdays(c.text), c.parsed) << c.text.value_or("(absent)").toStdString();
}

// What is read from storage is checked before use: a rule from another device or an older
// version must not step by zero or a negative count, nor carry impossible weekdays.
TEST(RepeatRuleModel, RulesReadFromStorageAreValidated)
{
    struct Case {
        std::int64_t frequency, interval;
        std::optional<QString> text;
        RepeatRuleModel expected;
    };
    // An interval below 1 becomes 1, and weekdays are limited to 1 to 7, sorted and freed of
    // duplicates: "6,2,4,2" turns into 2,4,6. If no weekday is left, as with "9", the list stays
    // present but empty, and such a weekly rule gives no next date.
    const Case cases[] = {
        {2, 1, "2,4,6", rule(2, 1, QList<int>{2, 4, 6})},
        {2, 2, std::nullopt, rule(2, 2)},
        {2, 1, "", rule(2, 1, QList<int>{})},
        {2, 1, "2,,x,4", rule(2, 1, QList<int>{2, 4})},
        {1, 0, std::nullopt, rule(1, 1)},
        {0, -5, std::nullopt, rule(0, 1)},
        {2, 1, "6,2,4,2", rule(2, 1, QList<int>{2, 4, 6})},
        {2, 1, "0,8,-1,3", rule(2, 1, QList<int>{3})},
        {2, 1, "9", rule(2, 1, QList<int>{})},
        {7, 3, std::nullopt, rule(7, 3)},   // an unknown unit is kept; it simply never repeats
    };
    for (const Case &c : cases) {
        const RepeatRuleModel got = RepeatRuleModel::fromStored(c.frequency, c.interval, c.text);
        EXPECT_EQ(got, c.expected) << c.frequency << "/" << c.interval << " " << c.text.value_or("-").toStdString();
        EXPECT_TRUE(got.isValid());
    }
    EXPECT_FALSE(rule(2, 0, QList<int>{2}).isValid());
    EXPECT_FALSE(rule(2, 1, QList<int>{4, 2}).isValid());
    EXPECT_TRUE(rule(2, 1, QList<int>{2, 4}).isValid());

    // An unsorted stored list no longer skips a weekday once validated.
    const AppCalendar cal("Europe/Berlin", "en_US");
    // From Monday, weekday 2, the sorted list {4,6} yields Wednesday; taken as stored, 6 would
    // come first and Wednesday be passed over.
    const auto next = RepeatRuleModel::fromStored(2, 1, "6,4").nextDate(local(cal, 2025, 3, 24, 9, 30), cal);
    EXPECT_EQ(iso(cal, next), "2025-03-26T00:00:00+01:00");
}

TEST(RepeatRuleModel, WeekdayTextForStorageIsAscending)
{
    EXPECT_EQ(rule(2, 1, QList<int>{6, 2, 4}).weekdaysStr(), "2,4,6");
    EXPECT_EQ(rule(2, 1, QList<int>{1}).weekdaysStr(), "1");
    EXPECT_EQ(rule(2, 1, QList<int>{}).weekdaysStr(), "");
    EXPECT_EQ(rule(2, 1).weekdaysStr(), std::nullopt);
    // What is written reads back as the same rule.
    const RepeatRuleModel r = rule(2, 3, QList<int>{1, 5, 7});
    // The round trip holds because this list is already ascending; fromStored() would return an
    // unsorted one in a different order.
    EXPECT_EQ(RepeatRuleModel::fromStored(r.frequency, r.interval, r.weekdaysStr()), r);
}

TEST(RepeatRuleModel, FromPresetKeyAcceptsOnlyThePresetsOwnInterval)
{
    const Weekdays tuesday = QList<int>{3};
    struct Case {
        const char *key;
        std::optional<std::int64_t> interval;
        Weekdays weekdays;
        std::optional<RepeatRuleModel> expected;
    };
    // An absent interval means the preset's own, and a given one must equal it: kEvery6months
    // accepts 6 but not 3. Weekdays are carried over for kWeekly and kFortnightly and dropped for
    // the other presets. kNever, kRepeatCustom and unknown keys give no rule.
    const Case cases[] = {
        {"kHourly", std::nullopt, tuesday, rule(0, 1)},
        {"kHourly", 1, std::nullopt, rule(0, 1)},
        {"kHourly", 2, std::nullopt, std::nullopt},
        {"kDaily", std::nullopt, tuesday, rule(1, 1)},
        {"kDaily", 3, std::nullopt, std::nullopt},
        {"kWeekly", std::nullopt, tuesday, rule(2, 1, tuesday)},
        {"kWeekly", 1, std::nullopt, rule(2, 1)},
        {"kWeekly", 2, tuesday, std::nullopt},
        {"kFortnightly", std::nullopt, tuesday, rule(2, 2, tuesday)},
        {"kFortnightly", 2, QList<int>{}, rule(2, 2, QList<int>{})},
        {"kFortnightly", 1, tuesday, std::nullopt},
        {"kMonthly", 1, tuesday, rule(3, 1)},
        {"kMonthly", 0, std::nullopt, std::nullopt},
        {"kEvery3months", std::nullopt, std::nullopt, rule(3, 3)},
        {"kEvery3months", 3, std::nullopt, rule(3, 3)},
        {"kEvery3months", 1, std::nullopt, std::nullopt},
        {"kEvery6months", std::nullopt, std::nullopt, rule(3, 6)},
        {"kEvery6months", 3, std::nullopt, std::nullopt},
        {"kYearly", 1, std::nullopt, rule(4, 1)},
        {"kYearly", -1, std::nullopt, std::nullopt},
        {"kNever", std::nullopt, std::nullopt, std::nullopt},
        {"kRepeatCustom", std::nullopt, tuesday, std::nullopt},
        {"kdaily", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RepeatRuleModel::fromPresetKey(c.key, c.interval, c.weekdays), c.expected)
            << c.key << " interval " << (c.interval ? std::to_string(*c.interval) : "absent");
    }
}

TEST(RepeatRuleModel, PresetKeyMatchesWeeklyRulesOnTheDueDatesWeekday)
{
    ScopedCalendarSettings settings("Europe/Berlin", "de_DE");
    const AppCalendar cal = AppCalendar::current();
    // Now: Monday 24 Mar 2025, 10:00 in Berlin.
    dispatch::ScopedVirtualClock clock(Date::fromSecondsSince1970(1742806800));
    // The rows without a due date are written for a Monday, so a wrong clock or zone should stop
    // the test here.
    ASSERT_EQ(cal.weekday(dispatch::now()), 2);
    const Date wednesday = local(cal, 2025, 3, 26, 9, 0);

    struct Case {
        RepeatRuleModel rule;
        std::optional<Date> dueDate;
        std::optional<QString> key;
    };
    // A weekly rule matches a preset if it has no weekday list, or if the list holds exactly the
    // weekday of the due date, with today standing in for an absent one. An empty list is not the
    // same as no list and matches nothing, and neither do two weekdays. Intervals must equal a
    // preset's, so every 12 months is not reported as kYearly.
    const Case cases[] = {
        {rule(0, 1), std::nullopt, "kHourly"},
        {rule(0, 2), std::nullopt, std::nullopt},
        {rule(1, 1), std::nullopt, "kDaily"},
        {rule(1, 0), std::nullopt, std::nullopt},
        {rule(2, 1), std::nullopt, "kWeekly"},
        {rule(2, 1, QList<int>{2}), std::nullopt, "kWeekly"},
        {rule(2, 2, QList<int>{2}), std::nullopt, "kFortnightly"},
        {rule(2, 2), wednesday, "kFortnightly"},
        {rule(2, 1, QList<int>{}), std::nullopt, std::nullopt},
        {rule(2, 1, QList<int>{3}), std::nullopt, std::nullopt},
        {rule(2, 1, QList<int>{2, 4}), std::nullopt, std::nullopt},
        {rule(2, 3), std::nullopt, std::nullopt},
        // With a due date its weekday decides, not today's.
        {rule(2, 1, QList<int>{4}), wednesday, "kWeekly"},
        {rule(2, 1, QList<int>{2}), wednesday, std::nullopt},
        {rule(3, 1), std::nullopt, "kMonthly"},
        {rule(3, 2), std::nullopt, std::nullopt},
        {rule(3, 3), std::nullopt, "kEvery3months"},
        {rule(3, 6), std::nullopt, "kEvery6months"},
        {rule(3, 12), std::nullopt, std::nullopt},
        {rule(4, 1), std::nullopt, "kYearly"},
        {rule(4, 2), std::nullopt, std::nullopt},
        {rule(5, 1), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.rule.presetKey(c.dueDate), c.key)
            << c.rule.frequency << "/" << c.rule.interval << " " << c.rule.weekdaysStr().value_or("-").toStdString();
    }

    // Every preset survives the trip to a custom rule and back.
    for (const QString &key : repeatPeriodAllKeys()) {
        // Today's weekday is passed in because presetKey() below is called without a due date and
        // compares the list with today; another weekday would break the trip for kWeekly and
        // kFortnightly.
        const auto r = RepeatRuleModel::fromPresetKey(key, std::nullopt, QList<int>{cal.weekday(dispatch::now())});
        if (key == "kNever" || key == "kRepeatCustom") {
            EXPECT_EQ(r, std::nullopt);
            continue;
        }
        ASSERT_TRUE(r.has_value()) << key.toStdString();
        EXPECT_EQ(r->presetKey(), key);
    }

    // Today's weekday is read from the clock at the call, in the current zone.
    clock->advance(36 * 3600);   // Tuesday 22:00 in Berlin
    EXPECT_EQ(rule(2, 1, QList<int>{2}).presetKey(), std::nullopt);
    EXPECT_EQ(rule(2, 1, QList<int>{3}).presetKey(), "kWeekly");
    // Tuesday 22:00 in Berlin is 21:00 UTC, which is 10:00 on Wednesday in Auckland, so weekday 4
    // now matches without moving the clock.
    ScopedCalendarSettings auckland("Pacific/Auckland", "en_US");   // already Wednesday there
    EXPECT_EQ(rule(2, 1, QList<int>{4}).presetKey(), "kWeekly");
}

}  // namespace
