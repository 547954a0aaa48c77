/*
 * Pins down the contracts of the small foundation helpers: text lookup, UUID text, dates, setting
 * damaged files aside, the app group folder and the fatal stop. Lookups and conversions answer bad
 * input with a visible marker, no value or the nearest limit, while an invalid group identifier
 * ends the process. The file tests work in temporary folders and compare what is on disk before
 * and after a move.
 */
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Uuid.h"
#include "support/AsUnprivilegedUser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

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
    // An unknown plural key gets the same star marking as a plain one, and the count is left out
    // of it.
    EXPECT_EQ(localizedPlural(QStringLiteral("kNoSuchPlural"), 3), QStringLiteral("**kNoSuchPlural**"));
}

TEST(Uuid, UpperCaseTextAndEitherCaseParsing)
{
    const auto u = parseUuid(QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(uuidString(*u), QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    EXPECT_EQ(parseUuid(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")), u);
    EXPECT_EQ(parseUuid(QStringLiteral("{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}")), u);
    // Refused in turn: empty text, a word, digits without hyphens, an opening brace without its
    // partner, text after a valid UUID, and G, which is no hex digit.
    for (const char *bad : {"", "not-a-uuid", "E621E1F8C36C495A93FC0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                            "E621E1F8-C36C-495A-93FC-0C247A3E6E5F; DROP", "E621E1F8-C36C-495A-93FC-0C247A3E6E5G"})
        EXPECT_FALSE(parseUuid(QString::fromUtf8(bad)).has_value()) << bad;
    const QString fresh = uuidString(makeUuid());
    EXPECT_EQ(fresh, fresh.toUpper());
    // 32 hex digits and 4 hyphens make 36, so the written form carries no braces even though
    // parsing accepts them.
    EXPECT_EQ(fresh.size(), 36);
}

TEST(Date, MicrosecondsSurviveTextAndQtConversions)
{
    const Date d = Date::fromMicrosecondsSince1970(1'781'510'400'123'456);
    Date back;
    ASSERT_TRUE(Date::fromIsoString(d.toIsoString(), back));
    EXPECT_EQ(back, d);
    EXPECT_EQ(d.toIsoString(), QStringLiteral("2026-06-15T08:00:00.123456Z"));
    // This is 1.5 s before 1970, or 23:59:58.5 on 31 December 1969: the written fraction counts
    // forward from the earlier whole second, where careless handling of negative values would go
    // wrong.
    const Date before1970 = Date::fromMicrosecondsSince1970(-1'500'000);
    ASSERT_TRUE(Date::fromIsoString(before1970.toIsoString(), back));
    EXPECT_EQ(back, before1970);
    // 0.5 has an exact binary form, so plain equality works here without a tolerance.
    EXPECT_EQ(d.addingTimeInterval(0.5).timeIntervalSince(d), 0.5);
    EXPECT_FALSE(Date::fromIsoString(QStringLiteral("2026-06-15 08:00:00"), back));
}

// Instants at and past the ends of the range: conversions saturate or refuse, intervals between
// far-apart instants stay large and of the right sign (the sanitized build stops on a wrap).
TEST(Date, FarInstantsSaturateInsteadOfOverflowing)
{
    // 9.4e15 ms is 9.4e18 microseconds, while a signed 64-bit count ends near 9.22e18.
    const double year300000Millis = 9.4e15;  // past the microsecond range
    EXPECT_EQ(Date::fromIcuDate(year300000Millis), Date::latest());
    EXPECT_EQ(Date::fromIcuDate(-year300000Millis), Date::earliest());
    // NaN has no nearest limit to saturate to, so it gives the default Date instead.
    EXPECT_EQ(Date::fromIcuDate(std::nan("")), Date());
    // The checked variant gives no value where the plain one saturates, so a caller can tell a bad
    // input from a real extreme.
    EXPECT_FALSE(Date::fromIcuDateChecked(year300000Millis));
    EXPECT_FALSE(Date::fromIcuDateChecked(-year300000Millis));
    EXPECT_FALSE(Date::fromIcuDateChecked(INFINITY));
    EXPECT_EQ(Date::fromIcuDateChecked(1'781'510'400'123.0), Date::fromMicrosecondsSince1970(1'781'510'400'123'000));
    EXPECT_EQ(Date::fromSecondsSince1970(1e300), Date::latest());

    const Date now = Date::fromMicrosecondsSince1970(1'781'510'400'000'000);
    // The span is over 1.8e19 microseconds, about twice what a signed 64-bit integer holds, so
    // subtracting the counts as integers first would wrap.
    EXPECT_GT(Date::latest().timeIntervalSince(Date::earliest()), 1.8e13);
    EXPECT_LT(Date::earliest().timeIntervalSince(now), -9e12);
    EXPECT_GT(Date::latest().timeIntervalSince(now), 9e12);
    EXPECT_EQ(Date::latest().addingTimeInterval(60), Date::latest());
    EXPECT_EQ(Date::earliest().addingTimeInterval(-60), Date::earliest());
    EXPECT_EQ(now.addingTimeInterval(-1e300), Date::earliest());
    // Text and Qt conversions of the extremes do not wrap either.
    EXPECT_FALSE(Date::earliest().toIsoString().isEmpty());
    // An instant before 1970 must stay negative in milliseconds; a wrap would show up as a
    // positive number.
    EXPECT_LT(Date::earliest().toQDateTime().toMSecsSinceEpoch(), 0);
}

TEST(DamagedFile, MovesTheFileWithItsCompanionsAndKeepsThem)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Quillory.sqlite"));
    // The empty suffix stands for the database itself. Each file's contents name its suffix, so
    // the check after the move also notices companions that were swapped.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile f(db + suffix);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("contents" + suffix).toUtf8());
    }
    // No -journal file was created: a companion that does not exist is skipped, does not fail the
    // move and is not created at the new place.
    const auto kept = DamagedFile::moveAside(db, {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")});
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->startsWith(db + QStringLiteral(".damaged-")));
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        EXPECT_FALSE(QFileInfo::exists(db + suffix)) << suffix.toStdString();
        QFile f(*kept + suffix);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << suffix.toStdString();
        EXPECT_EQ(f.readAll(), ("contents" + suffix).toUtf8());
    }
    EXPECT_FALSE(QFileInfo::exists(*kept + QStringLiteral("-journal")));

    // A second damaged file in the same second gets a name of its own.
    QFile again(db);
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    again.close();
    const auto second = DamagedFile::moveAside(db);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *kept);
    EXPECT_TRUE(QFileInfo::exists(*kept));

    // A directory standing where the file should be is moved too; a missing file is not an error.
    ASSERT_TRUE(QDir().mkpath(db));
    // The previous move left the path free, which is why mkpath could put a directory there.
    const auto movedDir = DamagedFile::moveAside(db);
    ASSERT_TRUE(movedDir);
    EXPECT_TRUE(QFileInfo(*movedDir).isDir());
    // Nothing stands at the path any more, so the result is empty, the same answer as for a move
    // that could not be made.
    EXPECT_FALSE(DamagedFile::moveAside(db));
}

TEST(DamagedFile, NothingMovesInAReadOnlyFolder)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Quillory.sqlite"));
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        QFile f(db + suffix);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Renaming needs write permission on the folder, not on the file, so 0500 blocks the move.
    // Root ignores these bits, hence the ordinary user below. The mode is set back to 0700 before
    // the checks so that the temporary folder can be deleted.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    const int rc = runAsUnprivilegedUser({dir.path()}, [&] { return DamagedFile::moveAside(db, {QStringLiteral("-wal")}) ? 1 : 0; });
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(QFileInfo::exists(db));
    EXPECT_TRUE(QFileInfo::exists(db + QStringLiteral("-wal")));
    // Exactly the two original files remain, so no partial copy or renamed companion was left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(Paths, AppGroupContainerIsPrivateAndUnderHome)
{
    const QString dir = Paths::appGroupContainer(QStringLiteral("group.com.palvertin.quillory.sharingForTodayExtension"));
    const QFileInfo info(dir);
    EXPECT_TRUE(info.isDir());
    // The mask picks three bits, group read, other read and other write, and the comparison
    // requires each of them to be clear.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
    EXPECT_TRUE(dir.startsWith(qEnvironmentVariable("QUILLORY_HOME")));
    // EXPECT_DEATH runs the call in a child process and matches its error output, so the test
    // program itself carries on. An identifier with path parts must stop there rather than name a
    // folder elsewhere.
    EXPECT_DEATH(Paths::appGroupContainer(QStringLiteral("../../etc")), "Invalid app group identifier");
}

TEST(Fatal, PrintsTheMessageThenStops)
{
    EXPECT_DEATH(fatalError(QStringLiteral("ModuleInput is not supported")), "ModuleInput is not supported");
}
