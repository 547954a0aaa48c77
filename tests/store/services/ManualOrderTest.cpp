/*
 * Checks how items ordered by date get new dates after a drag. reassign keeps the longest
 * ascending run and returns a value only for the items outside it, while between works out the
 * date for a single item from its neighbours. Dates are built from small microsecond counts so
 * that the arithmetic can be followed by eye.
 */
#include "store/model/ManualOrder.h"

#include <gtest/gtest.h>

#include <vector>

using foundation::Date;

namespace {

Date at(std::int64_t us)
{
    return Date::fromMicrosecondsSince1970(us);
}

struct Case {
    const char *what;
    std::vector<std::int64_t> current;  // in the new order
    // True where reassign must return a new date, one entry for each current value.
    std::vector<bool> rewritten;
};

class ManualOrderTest : public ::testing::TestWithParam<Case> {};

TEST_P(ManualOrderTest, KeepsTheLongestOrderedRunAndGivesAscendingValues)
{
    const Case &c = GetParam();
    std::vector<Date> current;
    for (auto v : c.current)
        current.push_back(at(v));
    const Date now = at(1'000'000);
    const auto out = ManualOrder::reassign(current, now);
    ASSERT_EQ(out.size(), current.size());
    std::vector<bool> rewritten;
    for (const auto &v : out)
        rewritten.push_back(v.has_value());
    EXPECT_EQ(rewritten, c.rewritten) << c.what;
    // Compares the dates in force afterwards, the new one if given and otherwise the current one.
    // They must rise strictly, so ties fail.
    for (std::size_t i = 1; i < out.size(); ++i)
        EXPECT_LT(out[i - 1].value_or(current[i - 1]), out[i].value_or(current[i])) << c.what << " at " << i;
}

// The run kept is strictly ascending, so of 7, 7, 7 only the last stays. For 10, 12, 11 no whole
// microsecond fits between 10 and 11, so everything is renumbered.
INSTANTIATE_TEST_SUITE_P(
    Drags, ManualOrderTest,
    ::testing::Values(Case{"nothing", {}, {}},
                      Case{"already in order", {10, 20, 30}, {false, false, false}},
                      Case{"last dragged to the top", {50, 10, 20, 30, 40}, {true, false, false, false, false}},
                      Case{"first dragged to the end", {20, 30, 40, 10}, {false, false, false, true}},
                      Case{"one dragged into the middle", {10, 40, 20, 30, 50}, {false, true, false, false, false}},
                      Case{"equal values (one instant)", {7, 7, 7}, {true, true, false}},
                      Case{"no room between neighbours renumbers all", {10, 12, 11}, {true, true, true}},
                      Case{"two dragged together", {10, 40, 50, 20, 30}, {false, true, true, false, false}}));

TEST(ManualOrder, TasksAfterTheLastKeptOneTakeTheCurrentInstant)
{
    // 20 and 30 are kept; the 10 dragged behind them takes the current instant.
    const auto out = ManualOrder::reassign({at(20), at(30), at(10)}, at(5'000));
    ASSERT_TRUE(out[2]);
    EXPECT_EQ(*out[2], at(5'000));
}

// One task put between two neighbours gets the value reassign gives a task dragged there alone.
TEST(ManualOrder, BetweenNeighboursAgreesWithReassign)
{
    struct Case {
        const char *what;
        std::optional<std::int64_t> previous, next;
        std::optional<std::int64_t> expected;
    };
    // Between 10 and 40 the midpoint is 25. At the front it is 1000 below the next value; at the
    // end it is now, or one past the previous value if that is later. Without a whole microsecond
    // in between there is no value.
    const Case cases[] = {
        {"between two", 10, 40, 25},
        {"at the front", std::nullopt, 10, 10 - 1000},
        {"at the end, before now", 20, std::nullopt, 5'000},
        {"at the end, after now", 9'000, std::nullopt, 9'001},
        {"alone", std::nullopt, std::nullopt, 5'000},
        {"a microsecond apart", 10, 11, std::nullopt},
        {"equal neighbours", 10, 10, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto date = [](std::optional<std::int64_t> v) { return v ? std::optional<foundation::Date>(at(*v)) : std::nullopt; };
        const auto value = ManualOrder::between({.previous = date(c.previous), .next = date(c.next)}, at(5'000));
        EXPECT_EQ(value, date(c.expected));
        // Only the first case passes this filter: 10, 140, 40 goes to reassign, and the middle
        // item must get 25 there too.
        if (!c.previous || !c.next || !value)
            continue;
        // The same drag handed to reassign: [previous, moved (out of place), next].
        const auto out = ManualOrder::reassign({at(*c.previous), at(*c.next + 100), at(*c.next)}, at(5'000));
        ASSERT_TRUE(out[1]);
        EXPECT_EQ(*out[1], *value);
    }
}

}  // namespace
