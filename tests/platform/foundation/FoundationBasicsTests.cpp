#include "platform/foundation/Date.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Uuid.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace foundation;

TEST(Strings, MissingKeyShowsTheKeyBetweenStars)
{
    EXPECT_EQ(localized(QStringLiteral("kSomethingNobodyWrote")), QStringLiteral("**kSomethingNobodyWrote**"));
    EXPECT_EQ(localized(QStringLiteral("kInbox")), QStringLiteral("Inbox"));
}

TEST(Strings, EnglishPluralForms)
{
    struct Case { qint64 count; const char *text; };
    // English has only "one" and "other": 21 and 101 are plural, unlike in languages with a "one" for them.
    for (const Case &c : {Case{0, "tasks"}, Case{1, "task"}, Case{2, "tasks"}, Case{21, "tasks"}, Case{101, "tasks"}})
        EXPECT_EQ(localizedPlural(QStringLiteral("tasks count"), c.count), QString::fromUtf8(c.text)) << c.count;
    // A form with "%d" gets the count put in.
    EXPECT_EQ(localizedPlural(QStringLiteral("repeat weeks count"), 3), QStringLiteral("Every 3 weeks"));
    EXPECT_EQ(localizedPlural(QStringLiteral("kNoSuchPlural"), 3), QStringLiteral("**kNoSuchPlural**"));
}

TEST(Uuid, UpperCaseTextAndEitherCaseParsing)
{
    const auto u = parseUuid(QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(uuidString(*u), QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    EXPECT_EQ(parseUuid(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")), u);
    EXPECT_EQ(parseUuid(QStringLiteral("{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}")), u);
    for (const char *bad : {"", "not-a-uuid", "E621E1F8C36C495A93FC0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                            "E621E1F8-C36C-495A-93FC-0C247A3E6E5F; DROP", "E621E1F8-C36C-495A-93FC-0C247A3E6E5G"})
        EXPECT_FALSE(parseUuid(QString::fromUtf8(bad)).has_value()) << bad;
    const QString fresh = uuidString(makeUuid());
    EXPECT_EQ(fresh, fresh.toUpper());
    EXPECT_EQ(fresh.size(), 36);
}

TEST(Date, MicrosecondsSurviveTextAndQtConversions)
{
    const Date d = Date::fromMicrosecondsSince1970(1'781'510'400'123'456);
    Date back;
    ASSERT_TRUE(Date::fromIsoString(d.toIsoString(), back));
    EXPECT_EQ(back, d);
    EXPECT_EQ(d.toIsoString(), QStringLiteral("2026-06-15T08:00:00.123456Z"));
    const Date before1970 = Date::fromMicrosecondsSince1970(-1'500'000);
    ASSERT_TRUE(Date::fromIsoString(before1970.toIsoString(), back));
    EXPECT_EQ(back, before1970);
    EXPECT_EQ(d.addingTimeInterval(0.5).timeIntervalSince(d), 0.5);
    EXPECT_FALSE(Date::fromIsoString(QStringLiteral("2026-06-15 08:00:00"), back));
}

TEST(Paths, AppGroupContainerIsPrivateAndUnderHome)
{
    const QString dir = Paths::appGroupContainer(QStringLiteral("group.com.palvertin.quillory.sharingForTodayExtension"));
    const QFileInfo info(dir);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
    EXPECT_TRUE(dir.startsWith(qEnvironmentVariable("QUILLORY_HOME")));
    EXPECT_DEATH(Paths::appGroupContainer(QStringLiteral("../../etc")), "Invalid app group identifier");
}

TEST(Fatal, PrintsTheMessageThenStops)
{
    EXPECT_DEATH(fatalError(QStringLiteral("ModuleInput is not supported")), "ModuleInput is not supported");
}
