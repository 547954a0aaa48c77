/*
 * Runs one mixed workload of date texts and repeat steps 600 times on a single thread, then again
 * on four threads at once, and counts the results that differ. The calendar settings and the
 * virtual clock are set before the threads start and stay fixed until they are joined, so each
 * index has one right answer.
 */
#include "store/dates/DateFunctions.h"
#include "store/dates/RepeatPeriod.h"

#include "platform/dispatch/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using foundation::Date;

namespace {

// Store writes compute next dates on background queues while the main queue formats section
// keys: the shared caches behind the calendar must hold up to that.
TEST(CalendarThreads, ConcurrentUseGivesTheSameAnswersAsOneThread)
{
    ScopedCalendarSettings settings("Europe/Berlin", "de_DE");
    dispatch::ScopedVirtualClock clock(Date::fromSecondsSince1970(1.745e9));
    const RepeatRuleModel weekly{2, 2, QList<int>{1, 4}};
    auto work = [&](int i) {
        const Date d = Date::fromSecondsSince1970(1.74e9 + i * 5437.0);
        // i % 3 and i % 2 together cycle through all six pairs of zone and locale, so neighbouring
        // calls need different calendars.
        const char *zone = (i % 3 == 0) ? "Pacific/Auckland" : (i % 3 == 1) ? "America/Havana" : "Europe/Berlin";
        const AppCalendar cal(zone, i % 2 ? "en_US" : "de_DE");
        QString out = formattedReminderDate(d, cal).value_or("-");
        out += displayText(d, cal);
        out += QString::number(nextDate(RepeatPeriod::monthly, d, std::nullopt, cal)->microsecondsSince1970());
        out += QString::number(nextDate(RepeatPeriod::custom, d, weekly)->microsecondsSince1970());
        out += formattedShortReminderDate(d).value_or("-");
        return out;
    };
    constexpr int count = 600;
    std::vector<QString> expected(count);
    for (int i = 0; i < count; ++i)
        expected[i] = work(i);

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = t; i < count; i += 1) {
                // The shift of 97 per thread makes the threads start on different entries: thread
                // 3 begins at 3 + 3 * 97 = 294.
                if (work((i + t * 97) % count) != expected[(i + t * 97) % count])
                    ++mismatches;
            }
        });
    }
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
