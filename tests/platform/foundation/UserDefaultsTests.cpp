#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <future>
#include <thread>

#include <limits>

#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

using foundation::Date;
using foundation::UserDefaults;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void TearDown() override { UserDefaults::setBeforeCommitHookForTesting(nullptr); }

    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("suite.json")); }
};

// Holds the first write of the file before it replaces the file, until released; later writes
// pass. Counts the writes and notes whether any ran on the thread that made the change.
class HeldWrite {
public:
    HeldWrite() : released_(release_.get_future().share()), changingThread_(std::this_thread::get_id())
    {
        UserDefaults::setBeforeCommitHookForTesting([this] {
            if (std::this_thread::get_id() == changingThread_)
                onChangingThread_ = true;
            if (writes_++ == 0) {
                entered_.set_value();
                released_.wait();
            }
        });
    }
    ~HeldWrite() { UserDefaults::setBeforeCommitHookForTesting(nullptr); }

    void waitUntilHeld() { entered_.get_future().wait(); }
    void release() { release_.set_value(); }
    int writes() const { return writes_; }
    bool wroteOnTheChangingThread() const { return onChangingThread_; }

private:
    std::promise<void> entered_;
    std::promise<void> release_;
    std::shared_future<void> released_;
    std::thread::id changingThread_;
    std::atomic<int> writes_{0};
    std::atomic<bool> onChangingThread_{false};
};

TEST_F(UserDefaultsTest, ValuesRoundTripThroughTheFile)
{
    const QVariantMap nested{{QStringLiteral("listId"), QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")},
                             {QStringLiteral("inner"), QVariantMap{{QStringLiteral("type"), 2}, {QStringLiteral("flag"), true}}}};
    const Date when = Date::fromMicrosecondsSince1970(1'781'510'400'123'456);
    {
        UserDefaults d(path());
        d.set(QStringLiteral("restoration"), nested);
        d.set(QStringLiteral("taskIds"), QStringList{QStringLiteral("A"), QStringLiteral("B")});
        d.set(QStringLiteral("flag"), true);
        d.set(QStringLiteral("count"), 42);
        d.set(QStringLiteral("ratio"), 0.25);
        d.set(QStringLiteral("name"), QStringLiteral("systemDark"));
        d.setDate(QStringLiteral("when"), when);
        d.set(QStringLiteral("gone"), 1);
        d.removeObject(QStringLiteral("gone"));
    }
    UserDefaults reread(path());
    EXPECT_EQ(reread.dictionary(QStringLiteral("restoration")), nested);
    EXPECT_EQ(reread.stringArray(QStringLiteral("taskIds")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(reread.boolean(QStringLiteral("flag")));
    EXPECT_EQ(reread.integer(QStringLiteral("count")), 42);
    EXPECT_DOUBLE_EQ(reread.doubleValue(QStringLiteral("ratio")), 0.25);
    EXPECT_EQ(reread.string(QStringLiteral("name")), QStringLiteral("systemDark"));
    EXPECT_EQ(reread.date(QStringLiteral("when")), when);
    EXPECT_FALSE(reread.contains(QStringLiteral("gone")));
}

TEST_F(UserDefaultsTest, MissingKeysAndWrongTypesReadAsEmpty)
{
    UserDefaults d(path());
    d.set(QStringLiteral("text"), QStringLiteral("hello"));
    EXPECT_FALSE(d.boolean(QStringLiteral("missing")));
    EXPECT_EQ(d.integer(QStringLiteral("missing")), 0);
    EXPECT_FALSE(d.string(QStringLiteral("missing")).has_value());
    EXPECT_TRUE(d.stringArray(QStringLiteral("missing")).isEmpty());
    EXPECT_FALSE(d.dictionary(QStringLiteral("text")).has_value());
    EXPECT_FALSE(d.date(QStringLiteral("text")).has_value());
    EXPECT_FALSE(d.object(QStringLiteral("missing")).isValid());
}

TEST_F(UserDefaultsTest, CorruptFileStartsEmptyInsteadOfFailing)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ not json");
    f.close();
    UserDefaults d(path());
    EXPECT_FALSE(d.contains(QStringLiteral("anything")));
    d.set(QStringLiteral("k"), 1);
    ASSERT_TRUE(d.synchronize());
    EXPECT_EQ(UserDefaults(path()).integer(QStringLiteral("k")), 1);
}

// Numbers another program or a damaged disk left outside what a setting holds read as the
// nearest value there is (or none), never as a wrapped one.
TEST_F(UserDefaultsTest, NumbersOutOfRangeReadSaturatedOrAsNone)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"huge":1e300,"tiny":-1e300,"big":1e19,"edge":9223372036854775807,"text":"9223372036854775807",)"
            R"("inf":"inf","nan":"nan","half":2.5})");
    f.close();
    UserDefaults d(path());
    const qint64 max = std::numeric_limits<qint64>::max(), min = std::numeric_limits<qint64>::min();
    EXPECT_EQ(d.integer(QStringLiteral("huge")), max);
    EXPECT_EQ(d.integer(QStringLiteral("tiny")), min);
    EXPECT_EQ(d.integer(QStringLiteral("big")), max);
    EXPECT_EQ(d.integer(QStringLiteral("edge")), max);
    EXPECT_EQ(d.integer(QStringLiteral("text")), max);
    EXPECT_EQ(d.integer(QStringLiteral("half")), 2);
    EXPECT_DOUBLE_EQ(d.doubleValue(QStringLiteral("huge")), 1e300);
    EXPECT_EQ(d.doubleValue(QStringLiteral("inf")), 0);
    EXPECT_EQ(d.doubleValue(QStringLiteral("nan")), 0);
}

// A file that cannot be read is kept aside, byte for byte and with its mode, before the first
// write; reads alone leave it where it is.
TEST_F(UserDefaultsTest, UnreadableFileIsKeptAsideBeforeTheFirstWrite)
{
    QByteArray random(512, '\0');
    QRandomGenerator gen(27);
    for (auto &b : random)
        b = char(gen.bounded(256));
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", QByteArray(R"({"userInterfaceStyle": 2, "selectedIconPack": "fea)")},
        {"array", QByteArray(R"([{"userInterfaceStyle": 2}])")},
        {"random bytes", random},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir local;
        const QString file = local.filePath(QStringLiteral("standard.json"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        QStringList printed;
        foundation::setPrintSink([&](const QString &line) { printed << line; });
        foundation::DamagedFile::clearToldForTesting();
        QStringList posted;
        auto token = foundation::NotificationCenter::defaultCenter().addObserver(
            foundation::DamagedFile::toldNotificationName(),
            [&](const foundation::Notification &n) { posted << n.userInfo.value(QStringLiteral("keptPath")).toString(); });
        {
            UserDefaults d(file);
            EXPECT_FALSE(d.contains(QStringLiteral("userInterfaceStyle")));
            EXPECT_EQ(QDir(local.path()).entryList(QDir::Files).size(), 1);  // reading moves nothing
            d.set(QStringLiteral("themeName"), QStringLiteral("systemDark"));
            d.set(QStringLiteral("count"), 2);
        }
        foundation::setPrintSink(nullptr);

        const QStringList kept = QDir(local.path()).entryList({QStringLiteral("standard.json.damaged-*")}, QDir::Files);
        ASSERT_EQ(kept.size(), 1);  // one copy, however many writes followed
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^standard\\.json\\.damaged-\\d{8}-\\d{6}$")).match(kept[0]).hasMatch());
        const QString keptPath = local.filePath(kept[0]);
        QFile k(keptPath);
        ASSERT_TRUE(k.open(QIODevice::ReadOnly));
        EXPECT_EQ(k.readAll(), c.bytes);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(keptPath).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);

        UserDefaults reread(file);
        EXPECT_EQ(reread.string(QStringLiteral("themeName")), QStringLiteral("systemDark"));
        EXPECT_EQ(reread.integer(QStringLiteral("count")), 2);
        EXPECT_EQ(printed.filter(QStringLiteral("kept as: ") + keptPath).size(), 1) << printed.join(QLatin1Char('\n')).toStdString();
        // The user hears of it once, with where the file was kept.
        EXPECT_EQ(posted, QStringList{keptPath});
        const auto told = foundation::DamagedFile::told();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].path, file);
        EXPECT_TRUE(told[0].message.contains(keptPath));
    }
    foundation::DamagedFile::clearToldForTesting();
}

TEST_F(UserDefaultsTest, WriteFromAnotherProcessIsSeenOnNextRead)
{
    UserDefaults mine(path());
    mine.set(QStringLiteral("taskIds"), QStringList{QStringLiteral("A")});
    EXPECT_EQ(mine.stringArray(QStringLiteral("taskIds")).size(), 1);
    ASSERT_TRUE(mine.synchronize());  // on disk for the other process to read

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefaults theirs(path());
        QStringList ids = theirs.stringArray(QStringLiteral("taskIds"));
        ids << QStringLiteral("B");
        theirs.set(QStringLiteral("taskIds"), ids);
        _exit(theirs.synchronize() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(mine.stringArray(QStringLiteral("taskIds")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// The change is read back at once while its write waits; what is changed meanwhile goes out in
// one more write, and none of it is written on the thread that made the change.
TEST_F(UserDefaultsTest, ChangesMadeWhileAWriteIsUnderWayGoOutTogetherInTheNext)
{
    HeldWrite held;
    UserDefaults d(path());
    d.set(QStringLiteral("completedTasks"), 1);
    held.waitUntilHeld();
    for (int i = 2; i <= 6; ++i)
        d.set(QStringLiteral("completedTasks"), i);
    d.set(QStringLiteral("themeName"), QStringLiteral("systemDark"));
    d.removeObject(QStringLiteral("themeName"));
    d.set(QStringLiteral("flag"), true);

    EXPECT_EQ(d.integer(QStringLiteral("completedTasks")), 6);
    EXPECT_FALSE(d.contains(QStringLiteral("themeName")));
    EXPECT_FALSE(QFile::exists(path())) << "the held write has not replaced the file yet";

    held.release();
    EXPECT_TRUE(d.synchronize());
    EXPECT_EQ(held.writes(), 2);
    EXPECT_FALSE(held.wroteOnTheChangingThread());
    UserDefaults reread(path());
    EXPECT_EQ(reread.integer(QStringLiteral("completedTasks")), 6);
    EXPECT_TRUE(reread.boolean(QStringLiteral("flag")));
    EXPECT_FALSE(reread.contains(QStringLiteral("themeName")));
}

// Another program (here a second instance on the same file) writes while this one's change waits
// to be written: both programs' keys end up in the file, and a key both changed has the value
// set last.
TEST_F(UserDefaultsTest, AWaitingWriteMergesWhatAnotherProgramWroteMeanwhile)
{
    UserDefaults mine(path());
    mine.set(QStringLiteral("shared"), QStringLiteral("first"));
    mine.set(QStringLiteral("untouched"), 0);
    ASSERT_TRUE(mine.synchronize());

    {
        HeldWrite held;
        mine.set(QStringLiteral("mine"), 1);
        mine.set(QStringLiteral("shared"), QStringLiteral("mine"));
        held.waitUntilHeld();
        UserDefaults theirs(path());
        theirs.set(QStringLiteral("theirs"), 2);
        theirs.set(QStringLiteral("shared"), QStringLiteral("theirs, set later"));
        ASSERT_TRUE(theirs.synchronize());
        held.release();
        ASSERT_TRUE(mine.synchronize());
    }
    const QVariantMap expected{{QStringLiteral("mine"), 1},
                               {QStringLiteral("theirs"), 2},
                               {QStringLiteral("shared"), QStringLiteral("theirs, set later")},
                               {QStringLiteral("untouched"), 0}};
    EXPECT_EQ(UserDefaults(path()).dictionaryRepresentation(), expected);
    EXPECT_EQ(mine.dictionaryRepresentation(), expected);

    // Set here after the other program's value was on disk: this one is the later.
    UserDefaults(path()).set(QStringLiteral("shared"), QStringLiteral("theirs again"));
    mine.set(QStringLiteral("shared"), QStringLiteral("mine, set later"));
    ASSERT_TRUE(mine.synchronize());
    EXPECT_EQ(UserDefaults(path()).string(QStringLiteral("shared")), QStringLiteral("mine, set later"));
    EXPECT_EQ(UserDefaults(path()).integer(QStringLiteral("theirs")), 2);
}

// Another program leaves the file unreadable while this one's change waits: the file is kept aside
// all the same, and the change is written.
TEST_F(UserDefaultsTest, AFileDamagedWhileAChangeWaitsIsKeptAsideAndTheChangeWritten)
{
    UserDefaults mine(path());
    mine.set(QStringLiteral("count"), 1);
    ASSERT_TRUE(mine.synchronize());
    {
        HeldWrite held;
        mine.set(QStringLiteral("count"), 2);
        held.waitUntilHeld();
        const QString fresh = path() + QStringLiteral(".other");
        {
            QFile f(fresh);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("{ \"count\": 9");
        }
        ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path()).constData()), 0);
        held.release();
        foundation::setPrintSink([](const QString &) {});
        EXPECT_TRUE(mine.synchronize());
        foundation::setPrintSink(nullptr);
    }
    EXPECT_EQ(UserDefaults(path()).integer(QStringLiteral("count")), 2);
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("suite.json.damaged-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile k(dir.filePath(kept[0]));
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.readAll(), QByteArray("{ \"count\": 9"));
    foundation::DamagedFile::clearToldForTesting();
}

// A write that fails is not taken for done: synchronize() says so, the values stay readable, and
// they reach the file once it can be written, by the next change, synchronize() or destruction.
TEST_F(UserDefaultsTest, AFailedWriteIsKeptAndWrittenLater)
{
    enum class Then { change, synchronize, destroy };
    for (const Then then : {Then::change, Then::synchronize, Then::destroy}) {
        SCOPED_TRACE(int(then));
        QTemporaryDir local;
        const QString folder = local.filePath(QStringLiteral("not yet"));
        const QString file = folder + QStringLiteral("/suite.json");
        QStringList printed;
        foundation::setPrintSink([&](const QString &line) { printed << line; });
        {
            UserDefaults d(file);
            d.set(QStringLiteral("count"), 3);
            EXPECT_FALSE(d.synchronize());
            EXPECT_FALSE(d.synchronize()) << "still not written";
            EXPECT_EQ(d.integer(QStringLiteral("count")), 3);
            ASSERT_TRUE(QDir().mkpath(folder));
            if (then == Then::change) {
                d.set(QStringLiteral("flag"), true);
                EXPECT_TRUE(d.synchronize());
            } else if (then == Then::synchronize) {
                EXPECT_TRUE(d.synchronize());
            }
        }
        foundation::setPrintSink(nullptr);
        EXPECT_FALSE(printed.filter(QStringLiteral("Cannot write user defaults: ") + file).isEmpty());
        UserDefaults reread(file);
        EXPECT_EQ(reread.integer(QStringLiteral("count")), 3);
        EXPECT_EQ(reread.boolean(QStringLiteral("flag")), then == Then::change);
    }
}

TEST_F(UserDefaultsTest, InterruptedWriteLeavesThePreviousFileIntact)
{
    {
        UserDefaults d(path());
        d.set(QStringLiteral("userInterfaceStyle"), 1);
    }
    QFile before(path());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();

    // The writer dies after writing the new contents but before they replace the file.
    EXPECT_DEATH(
        {
            UserDefaults::setBeforeCommitHookForTesting([] { std::abort(); });
            UserDefaults d(path());
            d.set(QStringLiteral("userInterfaceStyle"), 2);
        },
        "");

    QFile after(path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), original);
    EXPECT_EQ(UserDefaults(path()).integer(QStringLiteral("userInterfaceStyle")), 1);
}

// A shared instance whose change could not be written yet writes it as the program exits.
TEST(UserDefaultsSuites, WhatIsNotWrittenYetIsWrittenAsTheProgramExits)
{
    // The child runs this test again from the top: it takes the parent's folder, not its own.
    const char *variable = "QUILLORY_TEST_EXIT_HOME";
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty(variable))
        qputenv(variable, dir.path().toUtf8());
    const QString home = qEnvironmentVariable(variable);
    EXPECT_EXIT(
        {
            // The settings folder is a plain file at first, so the write fails.
            QFile(home + QStringLiteral("/config")).open(QIODevice::WriteOnly);
            foundation::Paths::setHomeOverride(home);
            auto d = UserDefaults::suite(QStringLiteral("atExit"));
            d->set(QStringLiteral("count"), 7);
            if (d->synchronize())
                std::abort();
            QFile::remove(home + QStringLiteral("/config"));
            QDir().mkpath(home + QStringLiteral("/config"));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    qunsetenv(variable);
    EXPECT_EQ(UserDefaults(home + QStringLiteral("/config/atExit.json")).integer(QStringLiteral("count")), 7);
}

TEST(UserDefaultsSuites, OneInstancePerSuiteNameAndUnsafeNamesStop)
{
    auto a = UserDefaults::suite(QStringLiteral("group.com.palvertin.quillory.sharingForTodayExtension"));
    auto b = UserDefaults::suite(QStringLiteral("group.com.palvertin.quillory.sharingForTodayExtension"));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_TRUE(a->filePath().endsWith(QStringLiteral("/group.com.palvertin.quillory.sharingForTodayExtension.json")));
    EXPECT_TRUE(UserDefaults::suite(QStringLiteral("a.b_c-1"))->filePath().endsWith(QStringLiteral("/a.b_c-1.json")));
    // Only ASCII letters and digits, then also '.', '_' and '-': nothing that leaves the folder,
    // hides the file or makes a name of another form.
    for (const QString &unsafe : {QStringLiteral("../escape"), QString(), QStringLiteral(".hidden"), QStringLiteral("a/b"),
                                  QStringLiteral("with space"), QString::fromUtf8("caf\u00e9"), QStringLiteral("line\n")})
        EXPECT_DEATH(UserDefaults::suite(unsafe), "Invalid user defaults suite name") << unsafe.toStdString();
}

}  // namespace
