/*
 * Pins how UTC instants turn into wall-clock readings and back, and when a calendar trigger next
 * fires. A ScopedTimeZone selects the zone for most tests, so the expected values can be written
 * as literals. The way from components to an instant is table-driven: the InstantCase rows run
 * through one parameterised body and cover clock changes and impossible readings. The zone lookup
 * is process-wide state, so the test that works without ScopedTimeZone saves and restores it by
 * hand.
 */
#include "platform/usernotifications/CalendarNotificationTrigger.h"
#include "platform/usernotifications/WallClock.h"

#include "NotificationTestSupport.h"
#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

using namespace usernotifications;
using notificationtests::reading;
using notificationtests::utc;

namespace {

TEST(WallClock, ComponentsKeepTheSecondAndDropItsFraction)
{
    ScopedTimeZone berlin("Europe/Berlin");
    // Berlin is two hours ahead in June, so 07:30:45.75 UTC reads 09:30:45. Rounding instead of
    // truncating would give 46 seconds.
    const auto date = utc(2026, 6, 15, 7, 30, 45).addingTimeInterval(0.75);
    EXPECT_EQ(WallClock::components(date), (DateComponents{2026, 6, 15, 9, 30, 45}));
}

TEST(WallClock, ComponentsAreReadInTheCurrentZone)
{
    // Chosen so that the zone changes the date as well as the hour: one hour ahead it is already
    // 00:30 in 2027, five hours behind it is still 18:30 in 2026.
    const auto date = utc(2026, 12, 31, 23, 30);
    {
        ScopedTimeZone berlin("Europe/Berlin");
        EXPECT_EQ(WallClock::components(date), (DateComponents{2027, 1, 1, 0, 30, 0}));
    }
    {
        ScopedTimeZone newYork("America/New_York");
        EXPECT_EQ(WallClock::components(date), (DateComponents{2026, 12, 31, 18, 30, 0}));
    }
}

TEST(WallClock, WithoutAProviderTheZoneComesFromTheEnvironmentAtEachCall)
{
    const auto provider = WallClock::timeZoneProvider();
    const QByteArray tz = qgetenv("TZ");
    WallClock::setTimeZoneProvider(nullptr);
    qputenv("TZ", "America/New_York");
    const QString first = WallClock::currentTimeZoneId();
    const auto components = WallClock::components(utc(2026, 6, 15, 12, 0));
    // The leading colon is TZ variable syntax and not part of the zone id, so the id is expected
    // back without it.
    qputenv("TZ", ":Asia/Tokyo");
    const QString second = WallClock::currentTimeZoneId();
    // A null value means TZ was not set at all, which differs from set but empty, so the variable
    // is removed again rather than written back.
    if (tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz);
    WallClock::setTimeZoneProvider(provider);

    EXPECT_EQ(first, QStringLiteral("America/New_York"));
    EXPECT_EQ(components.hour, 8);
    EXPECT_EQ(second, QStringLiteral("Asia/Tokyo"));
}

struct InstantCase {
    const char *name;
    DateComponents components;
    // Empty when the components name no instant, either because a needed field is absent or
    // because a value is out of range.
    std::optional<foundation::Date> expected;
};

class WallClockInstant : public ::testing::TestWithParam<InstantCase> {};

TEST_P(WallClockInstant, InBerlin)
{
    ScopedTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(WallClock::instant(GetParam().components), GetParam().expected);
}

// The name becomes the test's suffix, so it must be unique and limited to letters, digits and
// underscores. Around the March change 02:00, 02:30 and 03:00 all give 01:00 UTC. In October 02:30
// happens at 00:30 and at 01:30 UTC, and the earlier one is expected.
INSTANTIATE_TEST_SUITE_P(
    Readings, WallClockInstant,
    ::testing::Values(
        InstantCase{"summer_seconds_kept", {2026, 6, 15, 9, 30, 45}, utc(2026, 6, 15, 7, 30, 45)},
        InstantCase{"winter", {2026, 1, 10, 18, 0, 0}, utc(2026, 1, 10, 17, 0, 0)},
        InstantCase{"missing_second_is_zero", {2026, 6, 15, 9, 30, std::nullopt}, utc(2026, 6, 15, 7, 30, 0)},
        // 02:00 CET jumps to 03:00 CEST: a skipped reading fires when the clock reaches 03:00.
        InstantCase{"last_second_before_gap", {2026, 3, 29, 1, 59, 59}, utc(2026, 3, 29, 0, 59, 59)},
        InstantCase{"start_of_gap", {2026, 3, 29, 2, 0, 0}, utc(2026, 3, 29, 1, 0, 0)},
        InstantCase{"inside_gap", {2026, 3, 29, 2, 30, 0}, utc(2026, 3, 29, 1, 0, 0)},
        InstantCase{"end_of_gap", {2026, 3, 29, 3, 0, 0}, utc(2026, 3, 29, 1, 0, 0)},
        // 03:00 CEST falls back to 02:00 CET: a repeated reading fires at its first occurrence.
        InstantCase{"repeated_hour", {2026, 10, 25, 2, 30, 0}, utc(2026, 10, 25, 0, 30, 0)},
        InstantCase{"leap_day", {2028, 2, 29, 10, 0, 0}, utc(2028, 2, 29, 9, 0, 0)},
        InstantCase{"no_leap_day", {2026, 2, 29, 10, 0, 0}, std::nullopt},
        InstantCase{"april_31", {2026, 4, 31, 10, 0, 0}, std::nullopt},
        InstantCase{"month_13", {2026, 13, 1, 10, 0, 0}, std::nullopt},
        InstantCase{"hour_24", {2026, 6, 1, 24, 0, 0}, std::nullopt},
        InstantCase{"minute_60", {2026, 6, 1, 10, 60, 0}, std::nullopt},
        InstantCase{"second_60", {2026, 6, 1, 10, 0, 60}, std::nullopt},
        InstantCase{"day_0", {2026, 6, 0, 10, 0, 0}, std::nullopt},
        InstantCase{"no_year", {std::nullopt, 6, 1, 10, 0, 0}, std::nullopt},
        InstantCase{"no_minute", {2026, 6, 1, 10, std::nullopt, 0}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CalendarNotificationTrigger, NextDateIsStrictlyAfterTheGivenInstant)
{
    ScopedTimeZone berlin("Europe/Berlin");
    const auto trigger = reading(2026, 6, 15, 9, 30, 45);
    const auto at = utc(2026, 6, 15, 7, 30, 45);
    // One second before the reading the trigger still has a date; at the exact instant it has
    // none, so a trigger that has just fired is not scheduled again.
    EXPECT_EQ(trigger.nextTriggerDate(at.addingTimeInterval(-1)), at);
    EXPECT_EQ(trigger.nextTriggerDate(at), std::nullopt);
    EXPECT_EQ(trigger.nextTriggerDate(at.addingTimeInterval(3600)), std::nullopt);
}

}  // namespace
