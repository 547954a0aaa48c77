#include "tests/platform/kit/KitTestSupport.h"

#include "platform/foundation/Console.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/application/InstanceLock.h"
#include "platform/kit/application/SceneDelegate.h"
#include "platform/kit/application/SceneManifest.h"
#include "platform/kit/application/SingleInstance.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kit;

namespace {

TEST(InstanceLock, OneHolderAtATimeUntilItLetsGo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quillory.lock"));
    InstanceLock first(path);
    InstanceLock second(path);
    ASSERT_EQ(first.tryLock(), InstanceLock::Result::taken);
    EXPECT_EQ(first.holderProcessId(), qint64(::getpid()));
    EXPECT_EQ(second.tryLock(), InstanceLock::Result::heldElsewhere);
    EXPECT_FALSE(second.isLocked());
    first.unlock();
    // The file stays behind, as after a crash; it is no obstacle.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(second.tryLock(), InstanceLock::Result::taken);
}

// The number is written over the one before it, which may be longer: what is read back is the
// new holder's alone.
TEST(InstanceLock, TheHolderWrittenOverALongerNumberIsReadBackAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quillory.lock"));
    for (const QByteArray &before : {QByteArray("98765432109876\n"), QByteArray("1\n"), QByteArray()}) {
        {
            QFile stale(path);
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
            stale.write(before);
        }
        InstanceLock lock(path);
        ASSERT_EQ(lock.tryLock(), InstanceLock::Result::taken) << before.constData();
        EXPECT_EQ(lock.holderProcessId(), qint64(::getpid())) << before.constData();
    }
}

TEST(InstanceLock, AFolderThatCannotHoldTheFileIsReportedNotFatal)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("home"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    InstanceLock lock(file + QStringLiteral("/quillory.lock"));
    EXPECT_EQ(lock.tryLock(), InstanceLock::Result::unavailable);
    EXPECT_FALSE(lock.errorString().isEmpty());
}

// A later launch, on a thread of its own, hands a URL to the listening holder, which receives it.
void expectALaterLaunchHandsOverTo(SingleInstance &holder, const QString &name)
{
    QStringList got;
    QObject listening;  // gone with `got`, and the connection with it
    QObject::connect(&holder, &SingleInstance::urlsReceived, &listening, [&](const QStringList &urls) { got = urls; });
    bool handed = false;
    std::unique_ptr<QThread> later(QThread::create([&] { handed = SingleInstance(name).handOver({QStringLiteral("quillory://todayList")}, 20000); }));
    later->start();
    QDeadlineTimer bound(60000);  // a safety net for a hung launch, not a timing assumption
    while (!later->isFinished() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    later->wait();
    for (int turn = 0; turn < 5 && got.isEmpty(); ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(handed);
    EXPECT_EQ(got, QStringList{QStringLiteral("quillory://todayList")});
}

// Another user can reach the running program's socket neither where the socket keeps others out
// itself nor where it lies in a folder only this user can enter; either way this user's later
// launch reaches it.
TEST(SingleInstance, TheSocketIsReachableByThisUserAloneWhereverItLies)
{
    const QString runtime = QFileInfo(SingleInstance::defaultServerName()).absolutePath();
    EXPECT_TRUE(QFileInfo(SingleInstance::defaultServerName()).isAbsolute()) << "the user's runtime folder";
    EXPECT_EQ(QFile::permissions(runtime) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::Permissions()) << runtime.toStdString();

    QTemporaryDir open;
    QTemporaryDir closed;
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::permissions(open.path()) | QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(closed.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString &folder : {open.path(), closed.path()}) {
        const QString name = QDir(folder).filePath(QStringLiteral("quillory-socket"));
        SingleInstance holder(name);
        ASSERT_TRUE(holder.listen()) << folder.toStdString();
        const bool folderKeepsOthersOut = !(QFile::permissions(folder) & others);
        EXPECT_TRUE(folderKeepsOthersOut || !(QFile::permissions(name) & others))
            << "socket mode " << std::hex << int(QFile::permissions(name)) << " in " << folder.toStdString();

        SCOPED_TRACE(folder.toStdString());
        expectALaterLaunchHandsOverTo(holder, name);
    }
}

// A runtime folder too deep for a socket's path leaves the socket in Qt's default place, where a
// later launch still reaches it.
TEST(SingleInstance, ARuntimeFolderTooDeepForASocketLeavesItInQtsDefaultPlace)
{
    QTemporaryDir base;
    const QString deep = QDir(base.path()).filePath(QString(120, u'r'));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QFile::setPermissions(deep, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(deep));
    const QString name = SingleInstance::defaultServerName();
    if (before.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", before);
    EXPECT_FALSE(QFileInfo(name).isAbsolute()) << name.toStdString();

    SingleInstance holder(name);
    ASSERT_TRUE(holder.listen());
    expectALaterLaunchHandsOverTo(holder, name);
}

// A scene that records the URLs that reach it.
auto received = std::make_shared<QStringList>();

class RecordingScene : public SceneDelegate {
public:
    void willConnectTo(const ScenePtr &scene, const SceneSession &, const SceneConnectionOptions &) override
    {
        window = std::make_shared<Window>(std::dynamic_pointer_cast<WindowScene>(scene));
        window->setRootViewController(std::make_shared<ViewController>());
    }
    void openURLContexts(const ScenePtr &, const QList<OpenURLContext> &contexts) override
    {
        for (const auto &c : contexts)
            received->append(c.absoluteString);
    }
};

class SingleInstanceLaunch : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        received->clear();
        SceneManifest::shared().registerConfiguration(QStringLiteral("Default Configuration"),
                                                      [] { return std::make_shared<RecordingScene>(); });
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override
    {
        SceneManifest::shared().clear();
        KitTest::TearDown();
    }
    Application::LaunchConfiguration configuration(const QStringList &urls)
    {
        Application::LaunchConfiguration c;
        c.arguments = QStringList{QStringLiteral("quillory")} + urls;
        c.singleInstanceName = server_;
        c.instanceLockPath = dir_.filePath(QStringLiteral("quillory.lock"));
        c.delegateFactory = [this] {
            ++delegatesMade_;
            return std::shared_ptr<ApplicationDelegate>();
        };
        return c;
    }

    QTemporaryDir dir_;
    QString server_ = QStringLiteral("quillory-kit-claim-%1").arg(::getpid());
    int delegatesMade_ = 0;
};

// Runs as the later launch of the test below; does nothing in an ordinary run.
TEST_F(SingleInstanceLaunch, LaterLaunchSide)
{
    if (qEnvironmentVariableIsEmpty("QUILLORY_KIT_CLAIM_SERVER"))
        return;
    server_ = qEnvironmentVariable("QUILLORY_KIT_CLAIM_SERVER");
    auto c = configuration({QStringLiteral("quillory://inboxList")});
    c.instanceLockPath = qEnvironmentVariable("QUILLORY_KIT_CLAIM_LOCK");
    EXPECT_EQ(Application::shared().launch(c), Application::LaunchResult::handedOver);
    EXPECT_EQ(delegatesMade_, 0) << "a launch that hands over builds nothing";
}

TEST_F(SingleInstanceLaunch, ALaterLaunchWaitsForABusyHolderAndItsUrlArrivesOnce)
{
    Application &app = Application::shared();
    ASSERT_EQ(app.launch(configuration({})), Application::LaunchResult::launched);
    ASSERT_EQ(delegatesMade_, 1);

    QProcess later;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLORY_KIT_CLAIM_SERVER"), server_);
    env.insert(QStringLiteral("QUILLORY_KIT_CLAIM_LOCK"), dir_.filePath(QStringLiteral("quillory.lock")));
    later.setProcessEnvironment(env);
    later.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SingleInstanceLaunch.LaterLaunchSide")});
    ASSERT_TRUE(later.waitForStarted(30000));

    // This main loop stays busy (no events run) until the later launch says it is waiting.
    QString output;
    QDeadlineTimer bound(60000);  // a safety net for a hung child, not a timing assumption
    while (!output.contains(QStringLiteral("busy; waiting for it to answer")) && !bound.hasExpired()
           && later.state() == QProcess::Running) {
        if (later.waitForReadyRead(1000))
            output += QString::fromUtf8(later.readAllStandardOutput());
    }
    ASSERT_TRUE(output.contains(QStringLiteral("busy; waiting for it to answer"))) << output.toStdString();
    EXPECT_TRUE(received->isEmpty());

    // Free again: the waiting launch is answered and exits.
    QEventLoop loop;
    QObject::connect(&later, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    if (later.state() == QProcess::Running)
        loop.exec();
    QCoreApplication::processEvents();
    output += QString::fromUtf8(later.readAllStandardOutput());
    ASSERT_EQ(later.state(), QProcess::NotRunning) << output.toStdString();
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(*received, QStringList{QStringLiteral("quillory://inboxList")});
}

// A burst of later launches while each URL takes the holder a while to open: every launch is
// answered within its patience, because the answer does not wait for the opening; a URL already
// waiting to open is not opened a second time for a later launch.
TEST(SingleInstance, EveryLaunchOfABurstIsAnsweredBeforeTheUrlsOpen)
{
    const QString name = QStringLiteral("quillory-kit-burst-%1").arg(::getpid());
    QLocalServer::removeServer(name);
    SingleInstance holder(name);
    ASSERT_TRUE(holder.listen());
    std::vector<QStringList> opened;
    QObject::connect(&holder, &SingleInstance::urlsReceived, [&](const QStringList &urls) {
        opened.push_back(urls);
        QThread::msleep(100);  // opening a screen that takes its time
    });

    constexpr int launches = 200;
    constexpr int patienceMs = 5000;  // 200 openings in a row would take 20 s
    const QStringList urls{QStringLiteral("quillory://todayList"), QStringLiteral("quillory://inboxList")};
    std::atomic<int> answered{0};
    std::atomic<int> finished{0};
    // QThreads, as a launch's own main thread is: the socket's connect retry needs an event dispatcher.
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < launches; ++i) {
        threads.emplace_back(QThread::create([&, i] {
            SingleInstance later(name);
            if (later.handOver({urls[i % 2]}, patienceMs))
                ++answered;
            ++finished;
        }));
        threads.back()->start();
    }
    QDeadlineTimer bound(120000);  // a safety net for a hung launch, not a timing assumption
    while (finished.load() < launches && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (auto &t : threads)
        t->wait();
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();

    EXPECT_EQ(answered.load(), launches);
    ASSERT_FALSE(opened.empty());
    EXPECT_LE(opened.size(), std::size_t(launches));
    for (std::size_t i = 0; i < opened.size(); ++i) {
        ASSERT_EQ(opened[i].size(), 1);
        EXPECT_TRUE(urls.contains(opened[i].front()));
    }
    EXPECT_LT(opened.size(), std::size_t(launches)) << "the repeats waiting behind a slow opening were dropped";
}

// Where the socket lies in a shared folder, another user can bind its name before the program
// starts: a later launch hands that user nothing and the URL is not reported as opened.
TEST(SingleInstance, ASocketOfAnotherUserAtTheNameIsNotHandedTheUrls)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    // A folder anyone may write in, as the temporary folder is.
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const QByteArray path = QFile::encodeName(shared.filePath(QStringLiteral("quillory-socket")));
    int ready[2];
    int heard[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(heard), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // Only calls that are safe after a fork in a threaded process.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
            ::chmod(path.constData(), 0777) != 0 || ::listen(fd, 4) != 0)
            ::_exit(3);
        char one = 1;
        (void)!::write(ready[1], &one, 1);
        const int peer = ::accept(fd, nullptr, nullptr);
        char buffer[512];
        const ssize_t got = peer < 0 ? 0 : ::recv(peer, buffer, sizeof buffer, 0);
        (void)!::send(peer, "ok\n", 3, MSG_NOSIGNAL);
        const char count = char(std::min<ssize_t>(std::max<ssize_t>(got, 0), 100));
        (void)!::write(heard[1], &count, 1);
        ::unlink(path.constData());
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(heard[1]);
    char one = 0;
    if (::read(ready[0], &one, 1) != 1) {
        ::waitpid(other, nullptr, 0);
        GTEST_SKIP() << "another user cannot reach the temporary folder here";
    }

    EXPECT_FALSE(SingleInstance(QFile::decodeName(path)).handOver({QStringLiteral("quillory://todayList")}, 2000));

    char count = -1;
    EXPECT_EQ(::read(heard[0], &count, 1), 1);
    EXPECT_EQ(count, 0) << "bytes the other user's socket received";
    int status = 0;
    ::waitpid(other, &status, 0);
    ::close(ready[0]);
    ::close(heard[0]);
    ::unlink(path.constData());
}

TEST_F(SingleInstanceLaunch, AHolderThatNeverAnswersIsNamedAndNothingIsBuilt)
{
    // Another program holds the data and listens, but its loop never gets to the socket.
    InstanceLock held(dir_.filePath(QStringLiteral("quillory.lock")));
    ASSERT_EQ(held.tryLock(), InstanceLock::Result::taken);
    QLocalServer::removeServer(server_);
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(server_));

    QStringList console;
    foundation::setPrintSink([&](const QString &line) { console << line; });
    auto c = configuration({QStringLiteral("quillory://todayList")});
    c.handOverPatienceMs = 1500;
    const Application::LaunchResult result = Application::shared().launch(c);
    foundation::setPrintSink(nullptr);

    EXPECT_EQ(result, Application::LaunchResult::refused);
    EXPECT_EQ(delegatesMade_, 0);
    EXPECT_TRUE(Application::shared().connectedScenes().empty());
    EXPECT_TRUE(console.join(QLatin1Char('\n')).contains(QStringLiteral("did not answer")))
        << console.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(console.join(QLatin1Char('\n')).contains(QStringLiteral("(process %1)").arg(::getpid())));
}

TEST_F(SingleInstanceLaunch, ALockNobodyHoldsIsTakenAndTheOldSocketReplaced)
{
    // What a killed program leaves: the lock file and its socket, with no one behind either.
    {
        QFile stale(dir_.filePath(QStringLiteral("quillory.lock")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("999999\n");
    }
    QLocalServer::removeServer(server_);
    {
        QFile deadSocket(QDir::temp().filePath(server_));
        ASSERT_TRUE(deadSocket.open(QIODevice::WriteOnly));
    }
    auto c = configuration({QStringLiteral("quillory://todayList")});
    c.handOverPatienceMs = 60000;
    EXPECT_EQ(Application::shared().launch(c), Application::LaunchResult::launched);
    EXPECT_EQ(delegatesMade_, 1);
    InstanceLock other(dir_.filePath(QStringLiteral("quillory.lock")));
    EXPECT_EQ(other.tryLock(), InstanceLock::Result::heldElsewhere) << "the launch holds the data now";
    Application::shared().terminate();
    EXPECT_EQ(other.tryLock(), InstanceLock::Result::taken) << "and lets go when it quits";
}

}  // namespace
