/*
 * Covers how the last open list is remembered and turned back into user state. An entry is a map
 * with a module name and, for an ordinary list, an id; the service writes and reads it under the
 * "restoration" key, and a static function decides what it restores. The rule is tested on its own
 * with hand-made maps, then together with saving and clearing. Entries that do not fit restore
 * nothing instead of raising an error.
 */
#include "shell/core/StateRestorationService.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"

#include <gtest/gtest.h>

namespace {

const QString listIdText = QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

class StateRestoration : public ::testing::Test {
protected:
    // The defaults are shared by the whole process, so the key is removed before each test,
    // against leftovers, and again afterwards, so that nothing is passed on.
    void SetUp() override { foundation::UserDefaults::standard().removeObject(QStringLiteral("restoration")); }
    void TearDown() override { foundation::UserDefaults::standard().removeObject(QStringLiteral("restoration")); }
};

TEST_F(StateRestoration, RestoreRule)
{
    const QUuid id = *foundation::parseUuid(listIdText);
    struct Case {
        const char *what;
        std::optional<QVariantMap> entry;
        std::optional<UserStateSettings> expected;
    };
    // The module name is compared exactly and decides whether the id matters. "todayList" and
    // "inboxList" ignore it, even when it is junk, while "list" restores only with a string that
    // parses as a UUID. Either letter case gives the same id, but braces are refused, although
    // QUuid's own parser accepts them.
    const std::vector<Case> cases{
        {"no entry", std::nullopt, std::nullopt},
        {"empty", QVariantMap{}, std::nullopt},
        {"module not a string", QVariantMap{{"module", 3}}, std::nullopt},
        {"today", QVariantMap{{"module", "todayList"}}, UserStateSettings{std::nullopt, ListSettingsType::today}},
        {"today ignores an id", QVariantMap{{"module", "todayList"}, {"listId", listIdText}}, UserStateSettings{std::nullopt, ListSettingsType::today}},
        {"inbox", QVariantMap{{"module", "inboxList"}}, UserStateSettings{std::nullopt, ListSettingsType::inbox}},
        {"inbox ignores junk id", QVariantMap{{"module", "inboxList"}, {"listId", 7}}, UserStateSettings{std::nullopt, ListSettingsType::inbox}},
        {"list with id", QVariantMap{{"module", "list"}, {"listId", listIdText}}, UserStateSettings{id, ListSettingsType::plain}},
        {"list with lower-case id", QVariantMap{{"module", "list"}, {"listId", listIdText.toLower()}}, UserStateSettings{id, ListSettingsType::plain}},
        {"list without id", QVariantMap{{"module", "list"}}, std::nullopt},
        {"list id not a string", QVariantMap{{"module", "list"}, {"listId", 42}}, std::nullopt},
        {"list id not a UUID", QVariantMap{{"module", "list"}, {"listId", "not-a-uuid"}}, std::nullopt},
        {"list id in braces", QVariantMap{{"module", "list"}, {"listId", "{" + listIdText + "}"}}, std::nullopt},
        {"other module", QVariantMap{{"module", "settings"}}, std::nullopt},
        {"module name case", QVariantMap{{"module", "TodayList"}}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StateRestorationService::userStateSettings(c.entry), c.expected) << c.what;
}

TEST_F(StateRestoration, SaveReadClear)
{
    StateRestorationService service;
    EXPECT_FALSE(service.restorationState());

    // Parsed from lower-case text on purpose: the upper-case string expected below can then only
    // come from the way the id is saved.
    const QUuid id = *foundation::parseUuid(listIdText.toLower());
    service.saveRestorationState(QStringLiteral("list"), id);
    const auto stored = service.restorationState();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, (QVariantMap{{"module", "list"}, {"listId", listIdText}})) << "ids are kept upper-case";
    EXPECT_EQ(StateRestorationService::userStateSettings(stored), (UserStateSettings{id, ListSettingsType::plain}));

    // Saving without an id must replace the whole entry; a "listId" left over from the previous
    // save would fail the comparison.
    service.saveRestorationState(QStringLiteral("todayList"));
    EXPECT_EQ(*service.restorationState(), (QVariantMap{{"module", "todayList"}}));

    service.clearRestorationState();
    EXPECT_FALSE(service.restorationState());
}

TEST_F(StateRestoration, AStringInPlaceOfTheEntryRestoresNothing)
{
    // Puts a plain string where a map is expected. It must read as no entry, and the rule then
    // turns that into no state.
    foundation::UserDefaults::standard().set(QStringLiteral("restoration"), QStringLiteral("todayList"));
    StateRestorationService service;
    EXPECT_FALSE(service.restorationState());
    EXPECT_FALSE(StateRestorationService::userStateSettings(service.restorationState()));
}

}  // namespace
