/*
 * Pins the numbers, strings, title keys and case order of the small value types, none of which
 * needs a store. Conversions are checked in both directions: parsing gives an optional that is
 * empty for unlisted input, and rawValue turns an accepted case back into what was parsed. The
 * last two tests cover the sort model, whose titles depend on both the sort type and the
 * direction.
 */
#include "store/dates/FrequencyPeriod.h"
#include "store/model/HomeViewType.h"
#include "store/model/ListSettingsType.h"
#include "store/model/PriorityType.h"
#include "store/model/SortModel.h"
#include "store/model/SortType.h"
#include "store/model/ThemeAppearance.h"

#include "platform/foundation/Strings.h"

#include "store/dates/DomainTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Raw values are a stored format: every listed value reads back as its case, everything
// else (negative numbers included) reads as nothing.
TEST(ValueTypes, IntegerRawValuesRoundTripAndRejectUnlisted)
{
    // The range runs past both ends of every type checked here: below 0, and above 4, the highest
    // listed value. Sort types, for example, must accept 0 to 4 and refuse -3 to -1 and 5 to 8.
    for (std::int64_t raw = -3; raw <= 8; ++raw) {
        const auto p = priorityTypeFromRawValue(raw);
        EXPECT_EQ(p.has_value(), raw >= 0 && raw <= 3) << raw;
        // Guarded because the check above doesn't stop the test, and reading an empty optional is
        // undefined.
        if (p) EXPECT_EQ(rawValue(*p), raw);

        const auto s = sortTypeFromRawValue(raw);
        EXPECT_EQ(s.has_value(), raw >= 0 && raw <= 4) << raw;
        if (s) EXPECT_EQ(rawValue(*s), raw);

        const auto l = listSettingsTypeFromRawValue(raw);
        EXPECT_EQ(l.has_value(), raw >= 0 && raw <= 2) << raw;
        if (l) EXPECT_EQ(rawValue(*l), raw);

        const auto f = frequencyPeriodFromRawValue(raw);
        EXPECT_EQ(f.has_value(), raw >= 0 && raw <= 4) << raw;
        if (f) EXPECT_EQ(rawValue(*f), raw);
    }
    EXPECT_EQ(priorityTypeFromRawValue(4), std::nullopt);
    EXPECT_EQ(priorityTypeFromRawValue(7), std::nullopt);
    EXPECT_EQ(priorityTypeFromRawValue(-1), std::nullopt);
    EXPECT_EQ(sortTypeFromRawValue(5), std::nullopt);
    // The highest listed value and, on the next line, the first one beyond it.
    EXPECT_EQ(listSettingsTypeFromRawValue(2), ListSettingsType::plain);
    EXPECT_EQ(listSettingsTypeFromRawValue(3), std::nullopt);
    // A 16-bit column read into a wider integer must not wrap into a valid value.
    EXPECT_EQ(priorityTypeFromRawValue(65536 + 1), std::nullopt);
    // Cut down to 32 bits this would be 0, which is a listed period. The cast comes before the
    // shift because shifting a 32-bit int by 32 is undefined.
    EXPECT_EQ(frequencyPeriodFromRawValue(std::int64_t(1) << 32), std::nullopt);
}

TEST(ValueTypes, NamedRawValuesAndOrderOfAllCases)
{
    // The round trip above would still pass if two cases swapped numbers. Naming the numbers here
    // catches that, and a swap would change the meaning of records already stored.
    EXPECT_EQ(rawValue(PriorityType::none), 0);
    EXPECT_EQ(rawValue(PriorityType::high), 3);
    EXPECT_EQ(rawValue(SortType::manual), 0);
    EXPECT_EQ(rawValue(SortType::dueDate), 1);
    EXPECT_EQ(rawValue(SortType::creationDate), 2);
    EXPECT_EQ(rawValue(SortType::title), 3);
    EXPECT_EQ(rawValue(SortType::priority), 4);
    EXPECT_EQ(rawValue(ListSettingsType::today), 0);
    EXPECT_EQ(rawValue(ListSettingsType::inbox), 1);
    EXPECT_EQ(rawValue(FrequencyPeriod::weekly), 2);

    // begin() and end() come from two separate calls, so both calls must refer to the same
    // storage. Copying into a vector lets the whole sequence be compared, order included.
    EXPECT_EQ(std::vector(allPriorityTypes().begin(), allPriorityTypes().end()),
              (std::vector{PriorityType::none, PriorityType::low, PriorityType::medium, PriorityType::high}));
    EXPECT_EQ(std::vector(allSortTypes().begin(), allSortTypes().end()),
              (std::vector{SortType::manual, SortType::dueDate, SortType::creationDate, SortType::title,
                           SortType::priority}));
    EXPECT_EQ(std::vector(allHomeViewTypes().begin(), allHomeViewTypes().end()),
              (std::vector{HomeViewType::row, HomeViewType::grid}));
    EXPECT_EQ(std::vector(allFrequencyPeriods().begin(), allFrequencyPeriods().end()),
              (std::vector{FrequencyPeriod::hourly, FrequencyPeriod::daily, FrequencyPeriod::weekly,
                           FrequencyPeriod::monthly, FrequencyPeriod::yearly}));
}

TEST(ValueTypes, StringRawValuesAreComparedExactly)
{
    // One string is given to both parsers. An empty optional means that the parser must refuse it.
    struct Case {
        QString raw;
        std::optional<HomeViewType> home;
        std::optional<ThemeAppearance> theme;
    };
    // The refused strings differ from valid ones by a capital, a trailing space or a missing
    // prefix, so parsing may not trim or ignore case. The valid strings of one type are also
    // refused by the other.
    const Case cases[] = {
        {"row", HomeViewType::row, std::nullopt},
        {"grid", HomeViewType::grid, std::nullopt},
        {"Grid", std::nullopt, std::nullopt},
        {"grid ", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"systemLight", std::nullopt, ThemeAppearance::systemLight},
        {"systemDark", std::nullopt, ThemeAppearance::systemDark},
        {"unspecified", std::nullopt, ThemeAppearance::unspecified},
        {"SystemDark", std::nullopt, std::nullopt},
        {"dark", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(homeViewTypeFromRawValue(c.raw), c.home) << c.raw.toStdString();
        EXPECT_EQ(themeAppearanceFromRawValue(c.raw), c.theme) << c.raw.toStdString();
        // Only accepted strings have a case to turn back, and the result must be the very text
        // that was parsed.
        if (c.home) EXPECT_EQ(rawValue(*c.home), c.raw);
        if (c.theme) EXPECT_EQ(rawValue(*c.theme), c.raw);
    }
}

TEST(ValueTypes, TitleKeysAndLocalisedTitles)
{
    // The keys are spelled out because they have to match the entries of the string table;
    // renaming a case must not change its key.
    EXPECT_EQ(titleKey(PriorityType::none), "kPriorityNone");
    EXPECT_EQ(titleKey(PriorityType::low), "kPriorityLow");
    EXPECT_EQ(titleKey(PriorityType::medium), "kPriorityMedium");
    EXPECT_EQ(titleKey(PriorityType::high), "kPriorityHigh");
    EXPECT_EQ(titleKey(SortType::manual), "kListSettingsSortManual");
    EXPECT_EQ(titleKey(SortType::dueDate), "kListSettingsSortDueDate");
    EXPECT_EQ(titleKey(SortType::creationDate), "kListSettingsSortCreationDate");
    EXPECT_EQ(titleKey(SortType::title), "kListSettingsSortTitle");
    EXPECT_EQ(titleKey(SortType::priority), "kListSettingsSortPriority");
    // The row layout is titled as a list, not as a "row".
    EXPECT_EQ(titleKey(HomeViewType::row), "kSettingsHomeViewList");
    EXPECT_EQ(titleKey(HomeViewType::grid), "kSettingsHomeViewGrid");

    // Titles are the table's text for the key (or the key between "**" when the table lacks it).
    EXPECT_EQ(title(PriorityType::medium), foundation::localized("kPriorityMedium"));
    EXPECT_EQ(title(SortType::title), foundation::localized("kListSettingsSortTitle"));
    EXPECT_EQ(title(HomeViewType::row), foundation::localized("kSettingsHomeViewList"));
    EXPECT_FALSE(title(PriorityType::high).isEmpty());
}

TEST(ValueTypes, SortModelDirectionalTitles)
{
    // An empty key means that this sort has no title for its direction.
    struct Case {
        SortType type;
        bool ascending;
        std::optional<QString> key;
    };
    // Manual order has no directional title either way; the other four types have a separate key
    // for ascending and descending.
    const Case cases[] = {
        {SortType::manual, true, std::nullopt},
        {SortType::manual, false, std::nullopt},
        {SortType::dueDate, true, "kListSettingsSortDueDateAscending"},
        {SortType::dueDate, false, "kListSettingsSortDueDateDescending"},
        {SortType::creationDate, true, "kListSettingsSortCreationDateAscending"},
        {SortType::creationDate, false, "kListSettingsSortCreationDateDescending"},
        {SortType::title, true, "kListSettingsSortTitleAscending"},
        {SortType::title, false, "kListSettingsSortTitleDescending"},
        {SortType::priority, true, "kListSettingsSortPriorityAscending"},
        {SortType::priority, false, "kListSettingsSortPriorityDescending"},
    };
    for (const Case &c : cases) {
        const SortModel model{c.type, c.ascending};
        // The type is printed as a number, followed by the direction, so a failure shows which row
        // it came from.
        EXPECT_EQ(model.titleKey(), c.key) << int(c.type) << c.ascending;
        // Without a key the title must be an empty optional, not an empty string. Wrapping the
        // text in an optional gives both branches a common type.
        EXPECT_EQ(model.title(), c.key ? std::optional(foundation::localized(*c.key)) : std::nullopt);
    }
}

TEST(ValueTypes, DefaultSortModelIsOneSharedManualAscendingConstant)
{
    // Bound by reference, since a copy would have its own address and defeat the identity check
    // below.
    const SortModel &a = SortModel::defaultModel();
    EXPECT_EQ(a.sortType, SortType::manual);
    EXPECT_TRUE(a.ascending);
    // Two calls must return the same object, so a caller may keep the reference.
    EXPECT_EQ(&a, &SortModel::defaultModel());
    // A default-constructed model must equal the shared one, so a change to the member defaults
    // and a change to the constant have to be made together.
    EXPECT_EQ(SortModel{}, a);
}

}  // namespace
