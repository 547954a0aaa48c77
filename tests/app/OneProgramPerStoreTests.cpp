#include "platform/foundation/Paths.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/application/InstanceLock.h"
#include "platform/kit/application/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <memory>
#include <unistd.h>
#include <vector>

// The real program, started as the desktop starts it, on a temporary home: one program per
// store, whatever the timing of the starts.
namespace {

QString programPath()
{
    return QDir(QStringLiteral(QUILLORY_TEST_OUTPUT "/../../app")).absoluteFilePath(QStringLiteral("quillory"));
}

QProcessEnvironment programEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLORY_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUILLORY_WINDOW_REPORT"), QStringLiteral("1"));
    return env;
}

// One start of the program; its standard output and error as one text.
class Program {
public:
    explicit Program(const QString &home) { process.setProcessEnvironment(programEnvironment(home)); process.setProcessChannelMode(QProcess::MergedChannels); }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    void start(const QStringList &arguments = {}) { process.start(programPath(), arguments); }

    // Reads until a line starts with `prefix`; the line, or nothing when the program ends first
    // or the safety bound passes.
    QString waitForLine(const QString &prefix, int boundMs = 120000)
    {
        QDeadlineTimer bound(boundMs);
        for (;;) {
            output += QString::fromUtf8(process.readAll());
            for (const QString &line : output.split(QLatin1Char('\n')))
                if (line.startsWith(prefix))
                    return line;
            if (bound.hasExpired() || process.state() == QProcess::NotRunning)
                return {};
            process.waitForReadyRead(int(std::clamp<qint64>(bound.remainingTime(), 1, 1000)));
        }
    }
    bool finish(int boundMs = 120000)
    {
        const bool done = process.state() == QProcess::NotRunning || process.waitForFinished(boundMs);
        output += QString::fromUtf8(process.readAll());
        return done;
    }
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &line : output.split(QLatin1Char('\n')))
            n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }

    QProcess process;
    QString output;
};

QString storeFile(const QString &home)
{
    QDirIterator it(home, {QStringLiteral("Quillory.sqlite")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

class OneProgramPerStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(programPath())) << programPath().toStdString();
        ASSERT_TRUE(home_.isValid());
    }
    QTemporaryDir home_;
};

TEST_F(OneProgramPerStore, TwoStartsAtTheSameInstantMakeOneWindowAndTheOtherUrlReachesIt)
{
    Program a(home_.path());
    Program b(home_.path());
    a.start({QStringLiteral("quillory://todayList")});
    b.start({QStringLiteral("quillory://inboxList")});
    ASSERT_TRUE(a.process.waitForStarted(30000));
    ASSERT_TRUE(b.process.waitForStarted(30000));

    // One of them ends having handed over; the other shows the window and opens both URLs.
    QDeadlineTimer bound(180000);
    while (a.process.state() != QProcess::NotRunning && b.process.state() != QProcess::NotRunning && !bound.hasExpired()) {
        a.process.waitForFinished(200);
        b.process.waitForFinished(200);
    }
    Program &gone = a.process.state() == QProcess::NotRunning ? a : b;
    Program &running = &gone == &a ? b : a;
    gone.finish();
    ASSERT_EQ(gone.process.exitStatus(), QProcess::NormalExit) << gone.output.toStdString();
    // Handed over, or, when the other's start outlasts the patience on a loaded machine, said
    // so; its URL was delivered either way and is opened once the other's loop runs.
    EXPECT_TRUE(gone.process.exitCode() == 0
                || (gone.process.exitCode() == 1 && gone.output.contains(QStringLiteral("did not answer"))))
        << gone.output.toStdString();
    EXPECT_EQ(gone.count(QStringLiteral("window ")), 0) << "the second start builds no window";
    EXPECT_FALSE(gone.output.contains(QStringLiteral("deinit"))) << "nor any screen";

    const QString otherUrl = &gone == &a ? QStringLiteral("quillory://todayList") : QStringLiteral("quillory://inboxList");
    ASSERT_FALSE(running.waitForLine(QStringLiteral("window opened ") + otherUrl).isEmpty()) << running.output.toStdString();
    EXPECT_EQ(running.count(QStringLiteral("window shown")), 1);
    running.process.terminate();
    ASSERT_TRUE(running.finish());
    EXPECT_EQ(running.process.exitCode(), 0);
}

TEST_F(OneProgramPerStore, AStartWhileTheHolderIsBusyWaitsForItAndNeverOpensTheStore)
{
    // This test holds the data as a running program would, and keeps its loop busy until the
    // new start has said it is waiting.
    const QString savedHome = qEnvironmentVariable("QUILLORY_HOME");
    foundation::Paths::setHomeOverride(home_.path());
    const QString lockPath = kit::Application::defaultInstanceLockPath();
    kit::SingleInstance running(kit::SingleInstance::defaultServerName());
    foundation::Paths::setHomeOverride(savedHome);
    kit::InstanceLock lock(lockPath);
    ASSERT_EQ(lock.tryLock(), kit::InstanceLock::Result::taken);
    ASSERT_TRUE(running.listen());
    QStringList received;
    QObject::connect(&running, &kit::SingleInstance::urlsReceived, [&](const QStringList &urls) { received << urls; });

    Program later(home_.path());
    later.start({QStringLiteral("quillory://inboxList")});
    ASSERT_FALSE(later.waitForLine(QStringLiteral("Quillory is already running and busy")).isEmpty()) << later.output.toStdString();
    EXPECT_TRUE(received.isEmpty());

    QEventLoop loop;
    QObject::connect(&later.process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(120000);  // a safety net for a hung program, not a timing assumption
    if (later.process.state() != QProcess::NotRunning)
        loop.exec();
    QCoreApplication::processEvents();
    ASSERT_TRUE(later.finish());
    EXPECT_EQ(later.process.exitCode(), 0) << later.output.toStdString();
    EXPECT_EQ(received, QStringList{QStringLiteral("quillory://inboxList")});
    EXPECT_EQ(later.count(QStringLiteral("window ")), 0);
    EXPECT_TRUE(storeFile(home_.path()).isEmpty()) << "the waiting start opened the store";
}

TEST_F(OneProgramPerStore, AProgramKilledLeavesALockTheNextStartTakesOver)
{
    {
        Program first(home_.path());
        first.start();
        ASSERT_FALSE(first.waitForLine(QStringLiteral("window shown")).isEmpty()) << first.output.toStdString();
        ::kill(pid_t(first.process.processId()), SIGKILL);
        ASSERT_TRUE(first.finish());
    }
    ASSERT_TRUE(QFile::exists(home_.filePath(QStringLiteral("data/quillory.lock"))));

    Program next(home_.path());
    next.start({QStringLiteral("quillory://inboxList")});
    ASSERT_FALSE(next.waitForLine(QStringLiteral("window opened quillory://inboxList")).isEmpty()) << next.output.toStdString();
    EXPECT_EQ(next.count(QStringLiteral("window shown")), 1);

    // And it answers the start after it.
    Program after(home_.path());
    after.start({QStringLiteral("quillory://todayList")});
    ASSERT_TRUE(after.finish());
    EXPECT_EQ(after.process.exitCode(), 0) << after.output.toStdString();
    EXPECT_FALSE(next.waitForLine(QStringLiteral("window opened quillory://todayList")).isEmpty());
    next.process.terminate();
    ASSERT_TRUE(next.finish());
}

// A start that only hands over needs no display: with none it could reach (an X server full of
// clients, or none at all) it still hands its URL to the running program and exits as done.
TEST_F(OneProgramPerStore, ALaterStartWithNoDisplayStillHandsOver)
{
    Program first(home_.path());
    first.start();
    ASSERT_FALSE(first.waitForLine(QStringLiteral("window shown")).isEmpty()) << first.output.toStdString();

    Program later(home_.path());
    QProcessEnvironment env = later.process.processEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":98765"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    later.process.setProcessEnvironment(env);
    later.start({QStringLiteral("quillory://inboxList")});
    ASSERT_TRUE(later.finish());
    EXPECT_EQ(later.process.exitStatus(), QProcess::NormalExit) << later.output.toStdString();
    EXPECT_EQ(later.process.exitCode(), 0) << later.output.toStdString();
    EXPECT_FALSE(later.output.contains(QStringLiteral("display"))) << later.output.toStdString();
    EXPECT_FALSE(first.waitForLine(QStringLiteral("window opened quillory://inboxList")).isEmpty()) << first.output.toStdString();
    EXPECT_EQ(first.count(QStringLiteral("window shown")), 1);
    first.process.terminate();
    ASSERT_TRUE(first.finish());
}

// Starts come in a burst, many at a time, each with a URL: the running program answers every
// one within the patience of a start (none says it got no answer), though each URL it opens
// takes it a while; it opens them or drops those already waiting, and stays the one window.
TEST_F(OneProgramPerStore, EachOf200StartsInABurstHandsOverWithinThePatience)
{
    Program first(home_.path());
    first.start();
    ASSERT_FALSE(first.waitForLine(QStringLiteral("window shown")).isEmpty()) << first.output.toStdString();

    constexpr int starts = 200;
    constexpr int atOnce = 24;
    int begun = 0;
    int handedOver = 0;
    QStringList failed;
    std::vector<std::unique_ptr<Program>> live;
    while (begun < starts || !live.empty()) {
        while (begun < starts && int(live.size()) < atOnce) {
            auto p = std::make_unique<Program>(home_.path());
            // Under the address sanitiser most of a start that only hands over goes to recording
            // the program's globals; these starts touch few of them, and the other tests here run
            // the same hand-over with everything checked.
            QProcessEnvironment env = p->process.processEnvironment();
            const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + (sanitizer.isEmpty() ? QString() : QStringLiteral(":")) + QStringLiteral("report_globals=0"));
            p->process.setProcessEnvironment(env);
            p->start({begun % 2 ? QStringLiteral("quillory://inboxList") : QStringLiteral("quillory://todayList")});
            live.push_back(std::move(p));
            ++begun;
        }
        Program &oldest = *live.front();
        ASSERT_TRUE(oldest.finish(300000)) << "a start neither handed over nor gave up";
        if (oldest.process.exitStatus() == QProcess::NormalExit && oldest.process.exitCode() == 0)
            ++handedOver;
        else
            failed << oldest.output;
        EXPECT_EQ(oldest.count(QStringLiteral("window ")), 0) << oldest.output.toStdString();
        live.erase(live.begin());
    }
    EXPECT_EQ(handedOver, starts) << failed.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_EQ(first.count(QStringLiteral("window shown")), 1);
    EXPECT_FALSE(first.waitForLine(QStringLiteral("window opened quillory://inboxList")).isEmpty());
    first.process.terminate();
    ASSERT_TRUE(first.finish());
    EXPECT_EQ(first.process.exitCode(), 0);
}

// A home the program cannot write: it still opens its window, says what is wrong and where (in an
// alert and on the console), and writes nothing. The start's URL reaches the window and waits
// behind the alert, which nobody answers here.
enum class Unwritable { homeIsAFile, homeUnderAFile, readOnlyHome };

class UnwritableHome : public OneProgramPerStore, public ::testing::WithParamInterface<Unwritable> {};

QStringList listing(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

TEST_P(UnwritableHome, OpensTheWindowTellsWhereAndWritesNothing)
{
    QString home;
    QString named;
    switch (GetParam()) {
    case Unwritable::homeIsAFile:
    case Unwritable::homeUnderAFile: {
        const QString file = home_.filePath(QStringLiteral("home"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a folder");
        home = GetParam() == Unwritable::homeIsAFile ? file : file + QStringLiteral("/inside");
        named = file;
        break;
    }
    case Unwritable::readOnlyHome:
        home = home_.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_TRUE(QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                    | QFileDevice::ExeOther));
        ASSERT_TRUE(QFile::setPermissions(home_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                            | QFileDevice::ExeOther));
        named = home;
        break;
    }
    const QStringList before = listing(home_.path());

    Program program(home);
    if (GetParam() == Unwritable::readOnlyHome && ::geteuid() == 0) {
        // Permissions do not bind the superuser: the program runs as an ordinary user instead.
        program.process.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(90);
        });
    }
    program.start({QStringLiteral("quillory://inboxList")});
    const QString shown = program.waitForLine(QStringLiteral("window shown"));
    ASSERT_FALSE(shown.isEmpty()) << program.output.toStdString();
    const QString waiting = program.waitForLine(QStringLiteral("window waiting quillory://inboxList"));
    ASSERT_FALSE(waiting.isEmpty()) << program.output.toStdString();
    EXPECT_TRUE(waiting.endsWith(QStringLiteral("top: kit::AlertController"))) << waiting.toStdString();
    const QString problem = program.waitForLine(QStringLiteral("Store problem: The folder"));
    EXPECT_FALSE(problem.isEmpty()) << program.output.toStdString();
    EXPECT_TRUE(problem.contains(named)) << problem.toStdString();
    program.process.terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.count(QStringLiteral("window opened")), 0) << "the URL took the alert away";
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit) << program.output.toStdString();
    EXPECT_EQ(program.process.exitCode(), 0) << program.output.toStdString();
    EXPECT_EQ(listing(home_.path()), before);
    if (GetParam() == Unwritable::readOnlyHome)
        QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(Homes, UnwritableHome,
                         ::testing::Values(Unwritable::homeIsAFile, Unwritable::homeUnderAFile, Unwritable::readOnlyHome));

}  // namespace
