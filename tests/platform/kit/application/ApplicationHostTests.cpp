/*
 * Drives the application through launch, state changes, URL handover, window activation, text
 * focus and day changes, and checks what its delegates and the notification observers hear. Two
 * recording delegates write their callbacks to one shared list; the launch tests empty it with
 * take(), act, and compare what has been added. The scene delegate is made through the manifest,
 * under the configuration name that the application delegate returns, so the two names must match
 * for a scene to get one. One test starts this binary again as a second process. The day change
 * tests launch nothing and replace the time zone and the clock instead.
 */
#include "tests/platform/kit/KitTestSupport.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/application/DayChangeNotifier.h"
#include "platform/kit/application/KeyboardNotifier.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/application/SceneDelegate.h"
#include "platform/kit/application/SceneManifest.h"
#include "platform/kit/application/SingleInstance.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kit;

namespace {

// One list for both delegates, so that application and scene callbacks can be compared as a single
// sequence. It outlives each test, which is why SetUp empties it.
auto journal = std::make_shared<QStringList>();

class JournalingAppDelegate : public ApplicationDelegate {
public:
    // The two answers differ by default, so a launch that mixed them up in launchResults() would
    // show. A false from willFinishLaunching does not stop the launch.
    bool willResult = false;
    bool didResult = true;
    // Has to be a name registered with the manifest, or the scene is connected without a delegate.
    // It is read during the launch, so a test changes it beforehand.
    QString configuration = QStringLiteral("Default Configuration");
    bool willFinishLaunching(Application &, const LaunchOptions &) override
    {
        journal->append(QStringLiteral("willFinishLaunching"));
        return willResult;
    }
    bool didFinishLaunching(Application &app, const LaunchOptions &) override
    {
        journal->append(QStringLiteral("didFinishLaunching"));
        app.setApplicationIconBadgeNumber(0);
        return didResult;
    }
    SceneConfiguration configurationForConnecting(Application &, const SceneSession &session,
                                                  const SceneConnectionOptions &) override
    {
        journal->append(QStringLiteral("configurationForConnecting"));
        // Only the name is chosen here; the role is passed through from the session being
        // connected.
        return SceneConfiguration{configuration, session.role};
    }
    void applicationWillTerminate(Application &) override { journal->append(QStringLiteral("willTerminate")); }
};

class JournalingSceneDelegate : public SceneDelegate {
public:
    void willConnectTo(const ScenePtr &scene, const SceneSession &session, const SceneConnectionOptions &options) override
    {
        QStringList urls;
        for (const auto &c : options.urlContexts)
            urls << c.absoluteString;
        // Both values go in with one arg() call, so a "%1" or "%2" inside a URL is left as it is.
        // A launch without URLs ends in "[]".
        journal->append(QStringLiteral("willConnectTo %1 [%2]").arg(session.configuration.name, urls.join(QLatin1Char(' '))));
        // The scene comes as its base type, and the cast gives null for one that is not a
        // WindowScene. The window is kept in the delegate's member so that it outlives this
        // callback.
        auto windowScene = std::dynamic_pointer_cast<WindowScene>(scene);
        window = std::make_shared<Window>(windowScene);
        window->setRootViewController(std::make_shared<ViewController>());
    }
    void sceneDidBecomeActive(const ScenePtr &) override { journal->append(QStringLiteral("didBecomeActive")); }
    void sceneWillResignActive(const ScenePtr &) override { journal->append(QStringLiteral("willResignActive")); }
    void sceneWillEnterForeground(const ScenePtr &) override { journal->append(QStringLiteral("willEnterForeground")); }
    void sceneDidEnterBackground(const ScenePtr &) override { journal->append(QStringLiteral("didEnterBackground")); }
    void openURLContexts(const ScenePtr &, const QList<OpenURLContext> &contexts) override
    {
        QStringList urls;
        for (const auto &c : contexts)
            urls << c.absoluteString;
        journal->append(QStringLiteral("openURLContexts [%1]").arg(urls.join(QLatin1Char(' '))));
    }
};

// Registers the recording scene delegate for each test and removes it afterwards. The base fixture
// is set up first and torn down last, so the manifest is only touched in between.
class ApplicationHost : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        journal->clear();
        SceneManifest::shared().registerConfiguration(QStringLiteral("Default Configuration"),
                                                      [] { return std::make_shared<JournalingSceneDelegate>(); });
    }
    void TearDown() override
    {
        // The manifest is shared by the whole process; without this the factory would still be
        // registered for tests that run later.
        SceneManifest::shared().clear();
        KitTest::TearDown();
    }
    // The program name goes in front, as in a real argument list, so tests pass only what follows
    // it. Only the handover tests ask for a single instance.
    Application::LaunchConfiguration configuration(QStringList args, bool singleInstance = false)
    {
        args.prepend(QStringLiteral("quillory"));
        Application::LaunchConfiguration c;
        c.arguments = args;
        c.singleInstance = singleInstance;
        // The factory reads the member when it is called, so a test can still adjust the delegate
        // before it launches. It holds the fixture itself and must not be used after it.
        c.delegateFactory = [this] { return delegate; };
        return c;
    }
    // Copies the list and then empties it, so each comparison sees only what came since the last
    // call. Tests also call it just to drop the entries of the launch.
    QStringList take()
    {
        QStringList out = *journal;
        journal->clear();
        return out;
    }
    std::shared_ptr<JournalingAppDelegate> delegate = std::make_shared<JournalingAppDelegate>();
};

TEST_F(ApplicationHost, LaunchRunsTheDelegateInOrderAndConnectsTheSceneWithTheLaunchUrl)
{
    Application &app = Application::shared();
    // Set to something other than zero first, so that the 0 checked below must come from
    // didFinishLaunching.
    app.setApplicationIconBadgeNumber(5);
    // The URL stands directly behind an option and still counts: an option does not swallow the
    // argument after it.
    ASSERT_EQ(app.launch(configuration({QStringLiteral("-platform"), QStringLiteral("quillory://todayList?newTask")})),
              Application::LaunchResult::launched);
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"willFinishLaunching", "didFinishLaunching", "configurationForConnecting",
                                   "willConnectTo Default Configuration [quillory://todayList?newTask]",
                                   "willEnterForeground"})));
    EXPECT_FALSE(app.launchResults().willFinishLaunching);
    EXPECT_TRUE(app.launchResults().didFinishLaunching);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    ASSERT_EQ(app.connectedScenes().size(), 1u);
    const ScenePtr scene = app.connectedScenes().front();
    EXPECT_EQ(scene->session().configuration.name, QStringLiteral("Default Configuration"));
    // A launch stops short of active. didBecomeActive comes only with a later
    // setApplicationState(active), which is why it is absent from the list above.
    EXPECT_EQ(scene->activationState(), SceneActivationState::foregroundInactive);
    EXPECT_NE(app.rootVC(), nullptr);
}

TEST_F(ApplicationHost, ArgumentsGiveOnlyRealUrls)
{
    // Of these eight arguments one is kept. Dropped are the program name, the option and its
    // value, the words without a scheme, "C:" with nothing behind the colon, and the URL with a
    // space in it.
    const QStringList args{"quillory", "-platform", "offscreen", "quillory://list?listId=1", "not a url", "relative/path",
                           "C:", "https://example.org/a b"};
    const QStringList urls = Application::urlsFromArguments(args);
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls.front(), QStringLiteral("quillory://list?listId=1"));
    EXPECT_TRUE(Application::urlsFromArguments({QStringLiteral("quillory")}).isEmpty());
}

TEST_F(ApplicationHost, UnknownConfigurationLeavesTheSceneWithoutDelegate)
{
    delegate->configuration = QStringLiteral("Missing Configuration");
    QStringList printed;
    // The sink holds a reference to the local list, so it has to be taken away again before the
    // test ends.
    foundation::setPrintSink([&](const QString &l) { printed << l; });
    Application::shared().launch(configuration({}));
    foundation::setPrintSink(nullptr);
    EXPECT_EQ(printed, QStringList{"No scene configuration named \"Missing Configuration\""});
    ASSERT_EQ(Application::shared().connectedScenes().size(), 1u);
    // The missing name costs the scene its delegate, not its existence: it is still connected and
    // counted.
    EXPECT_EQ(Application::shared().connectedScenes().front()->delegate(), nullptr);
}

TEST_F(ApplicationHost, ActiveAndBackgroundReachTheSceneAndTheNotificationCentre)
{
    Application &app = Application::shared();
    app.launch(configuration({}));
    // Drops the entries of the launch. The observers are added only after it too, so both records
    // start from the same point.
    take();
    QStringList posted;
    std::vector<foundation::NotificationCenter::Token> tokens;
    for (const QString &name : {NotificationNames::applicationDidBecomeActive, NotificationNames::applicationWillResignActive,
                                NotificationNames::applicationDidEnterBackground,
                                NotificationNames::applicationWillEnterForeground, NotificationNames::applicationWillTerminate}) {
        tokens.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
            name, [&posted](const foundation::Notification &n) { posted << n.name; }));
    }
    const ScenePtr scene = app.connectedScenes().front();

    // The scene is already in the foreground after the launch, so a single step is left and
    // willEnterForeground is not repeated.
    app.setApplicationState(ApplicationState::active);
    EXPECT_EQ(kittest::lines(take()), kittest::lines(QStringList{"didBecomeActive"}));
    EXPECT_EQ(scene->activationState(), SceneActivationState::foregroundActive);

    // Going from active to background passes through inactive, so two callbacks come from one
    // call, resigning first. The way back takes the same two steps in reverse.
    app.setApplicationState(ApplicationState::background);
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"willResignActive", "didEnterBackground"})));
    EXPECT_EQ(scene->activationState(), SceneActivationState::background);

    app.setApplicationState(ApplicationState::active);
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"willEnterForeground", "didBecomeActive"})));

    // Quitting while active first takes the scene down to the background, and only then tells the
    // application delegate.
    app.terminate();
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"willResignActive", "didEnterBackground", "willTerminate"})));
    app.setApplicationState(ApplicationState::active);  // nothing after the end
    EXPECT_TRUE(take().isEmpty());

    // The steps above add up to eight: one for becoming active, two down, two up, and three for
    // quitting. The attempt to become active after the end adds none.
    EXPECT_EQ(kittest::lines(posted), kittest::lines((QStringList{"UIApplicationDidBecomeActiveNotification", "UIApplicationWillResignActiveNotification",
                                   "UIApplicationDidEnterBackgroundNotification",
                                   "UIApplicationWillEnterForegroundNotification", "UIApplicationDidBecomeActiveNotification",
                                   "UIApplicationWillResignActiveNotification",
                                   "UIApplicationDidEnterBackgroundNotification", "UIApplicationWillTerminateNotification"})));
}

TEST_F(ApplicationHost, UrlsFromALaterLaunchGoToTheFirstScene)
{
    Application &app = Application::shared();
    app.launch(configuration({}));
    take();
    // Text that is no URL is dropped here as it is from the arguments, and the rest arrives in one
    // callback. An empty list makes no callback.
    app.openURLs({QStringLiteral("quillory://calendarPreview"), QStringLiteral("no url")});
    EXPECT_EQ(kittest::lines(take()), kittest::lines(QStringList{"openURLContexts [quillory://calendarPreview]"}));
    app.openURLs({});
    EXPECT_TRUE(take().isEmpty());
}

// Runs as the second process of the test below; does nothing in an ordinary run.
TEST_F(ApplicationHost, SecondProcessSide)
{
    const QString server = qEnvironmentVariable("QUILLORY_KIT_HANDOVER_SERVER");
    if (server.isEmpty())
        return;
    // Name and lock path come from the first process, so that both launches compete for the same
    // lock and this one finds the other's socket.
    auto c = configuration({qEnvironmentVariable("QUILLORY_KIT_HANDOVER_URL")}, true);
    c.singleInstanceName = server;
    c.instanceLockPath = qEnvironmentVariable("QUILLORY_KIT_HANDOVER_LOCK");
    // Replaces the fixture's factory, so that a delegate made too early fails the test instead of
    // going unnoticed.
    c.delegateFactory = []() -> std::shared_ptr<ApplicationDelegate> {
        ADD_FAILURE() << "a launch that hands over runs no delegate";
        return nullptr;
    };
    EXPECT_EQ(Application::shared().launch(c), Application::LaunchResult::handedOver);
    EXPECT_TRUE(Application::shared().connectedScenes().empty());
}

TEST_F(ApplicationHost, SecondProcessHandsItsUrlToTheRunningInstance)
{
    // The process id keeps test runs that go on at the same time from reaching each other's
    // instance.
    const QString server = QStringLiteral("quillory-kit-test-%1").arg(::getpid());
    auto c = configuration({}, true);
    c.singleInstanceName = server;
    Application &app = Application::shared();
    ASSERT_EQ(app.launch(c), Application::LaunchResult::launched);
    take();

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLORY_KIT_HANDOVER_SERVER"), server);
    // The first launch names no lock path, so the child is given the default one as this process
    // works it out.
    env.insert(QStringLiteral("QUILLORY_KIT_HANDOVER_LOCK"), Application::defaultInstanceLockPath());
    env.insert(QStringLiteral("QUILLORY_KIT_HANDOVER_URL"), QStringLiteral("quillory://todayList?newTask"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The first instance answers from this process's event loop. A blocking wait for the child
    // would keep that answer back while the child waits for it.
    QEventLoop loop;
    QObject::connect(&second, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ApplicationHost.SecondProcessSide")});
    guard.start(30000);  // a safety net for a hung child, not a timing assumption
    loop.exec();
    // The child's exit may end the loop while the URL it handed over is still queued; this lets it
    // arrive before the journal is read.
    QCoreApplication::processEvents();

    // Tells the two ways out of the loop apart: if the guard ended it, the child is still running.
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // Covers the child's own expectations as well, since gtest gives a run with a failed test a
    // nonzero result.
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(kittest::lines(take()), kittest::lines(QStringList{"openURLContexts [quillory://todayList?newTask]"}));
}

TEST_F(ApplicationHost, InstanceAcceptsOnlyWellFormedMessages)
{
    const QString server = QStringLiteral("quillory-kit-proto-%1").arg(::getpid());
    SingleInstance running(server);
    ASSERT_TRUE(running.listen());
    // One entry per message, not per URL, so the size checks below count accepted messages.
    QList<QStringList> received;
    QObject::connect(&running, &SingleInstance::urlsReceived, [&](const QStringList &u) { received << u; });

    // A handover from this same process: the reply needs the event loop, so drive it by hand.
    // Waits on the events themselves; the bound only stops a broken instance from hanging the run.
    const auto waitUntil = [](const std::function<bool()> &done) {
        QDeadlineTimer deadline(60000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        // Asked once more after the loop, so a condition met on the last turn counts even if the
        // deadline has passed. Running out of time gives false.
        return done();
    };
    QLocalSocket raw;
    raw.connectToServer(server);
    ASSERT_TRUE(raw.waitForConnected(60000));
    // The first line names the request, "end" closes it, and the lines between are the URLs. Of
    // the three here "not a url" and "file" are left out, so one message arrives with one URL.
    raw.write("open\nquillory://home\nnot a url\nfile\nend\n");
    raw.flush();
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.front(), QStringList{QStringLiteral("quillory://home")});

    // A message of another form: the instance hangs up without taking anything from it.
    QLocalSocket garbage;
    garbage.connectToServer(server);
    ASSERT_TRUE(garbage.waitForConnected(60000));
    garbage.write("hello\nquillory://x\nend\n");
    garbage.flush();
    EXPECT_TRUE(waitUntil([&] { return garbage.state() == QLocalSocket::UnconnectedState; }));
    // Still the one message from the first socket: the URL line behind the wrong opening word was
    // not taken.
    EXPECT_EQ(received.size(), 1);

    // Nobody listening: no handover.
    EXPECT_FALSE(SingleInstance(server + QStringLiteral("-nobody")).handOver({}, 200));
}

TEST_F(ApplicationHost, WindowActivationPostsMainWindowNotifications)
{
    QStringList posted;
    auto window = std::make_shared<Window>();
    auto other = std::make_shared<Window>();
    auto note = [&](const foundation::Notification &n) {
        // The sender is told apart by address; anything that is not the first window is noted as
        // the other.
        posted << n.name + (n.object == window.get() ? QStringLiteral(" window") : QStringLiteral(" other"));
    };
    auto became = foundation::NotificationCenter::defaultCenter().addObserver(NotificationNames::windowDidBecomeMain, note);
    auto resigned = foundation::NotificationCenter::defaultCenter().addObserver(NotificationNames::windowDidResignMain, note);
    window->makeKeyAndVisible();
    other->setVisible(true);
    // Activation is reported through events, so they are run after each switch, before the next
    // one is made.
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(other.get());
    QCoreApplication::processEvents();
    // Sorted because the order in which one window resigns and the other takes over is not under
    // test. Three entries remain: the first window gains and loses the role, the second gains it.
    posted.sort();
    EXPECT_EQ(kittest::lines(posted),
              kittest::lines(QStringList{"NSWindowDidBecomeMainNotification other", "NSWindowDidBecomeMainNotification window",
                                         "NSWindowDidResignMainNotification window"}));
    // Hidden only after the comparison, so nothing posted while closing can enter the list.
    window->setVisible(false);
    other->setVisible(false);
}

TEST_F(ApplicationHost, TextFocusCountsAsTheKeyboard)
{
    // Called directly with the old and the new widget, as QApplication reports a focus change, so
    // the widgets need be neither shown nor focused.
    KeyboardNotifier notifier;
    QStringList posted;
    QVariantMap info;
    auto show = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationNames::keyboardWillShow, [&](const foundation::Notification &n) {
            posted << n.name;
            info = n.userInfo;
        });
    auto hide = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationNames::keyboardWillHide, [&](const foundation::Notification &n) { posted << n.name; });
    QLineEdit field, other;
    QLineEdit readOnly;
    readOnly.setReadOnly(true);
    QPushButton button;

    notifier.focusChanged(&button, &field);
    notifier.focusChanged(&field, &other);      // text to text: the keyboard stays
    notifier.focusChanged(&other, &readOnly);   // read-only text takes no typing
    notifier.focusChanged(&readOnly, &field);
    // Null stands for focus that went to no widget. The five moves give four notifications, since
    // the one between two text fields gives none.
    notifier.focusChanged(&field, nullptr);
    EXPECT_EQ(kittest::lines(posted), kittest::lines((QStringList{"UIKeyboardWillShowNotification", "UIKeyboardWillHideNotification",
                                   "UIKeyboardWillShowNotification", "UIKeyboardWillHideNotification"})));
    // The info is from the second show, as the hide observer leaves it alone. Its end frame is
    // empty: this keyboard covers none of the screen.
    EXPECT_EQ(info.value(NotificationNames::keyboardFrameEndUserInfoKey).toRectF(), QRectF());
}

// ---------------------------------------------------------------- day change

class ScopedTimeZone {
public:
    // createDefault() returns a copy that the caller owns, so the old zone survives being
    // replaced. ICU answers an id it does not know with a GMT zone, not null, so a misspelt name
    // shows up only as wrong times.
    explicit ScopedTimeZone(const char *id) : previous_(icu::TimeZone::createDefault())
    {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    }
    // Gives the saved zone back to ICU, which takes ownership, so nothing is deleted here. It also
    // replaces a zone the test itself has set in the meantime.
    ~ScopedTimeZone() { icu::TimeZone::adoptDefault(previous_); }

private:
    icu::TimeZone *previous_;
};

foundation::Date utc(int y, int mo, int d, int h, int mi)
{
    return foundation::Date::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC));
}

TEST(DayChange, NextLocalMidnightFollowsTheZone)
{
    {
        ScopedTimeZone zone("Europe/Berlin");  // UTC+2 in summer
        // 08:00 UTC is 10:00 in Berlin; the following midnight, the start of the 16th, is 22:00
        // UTC on the 15th.
        EXPECT_EQ(DayChangeNotifier::nextLocalMidnight(utc(2026, 6, 15, 8, 0)), utc(2026, 6, 15, 22, 0));
        // Asked exactly at midnight, the answer is the next one, a full day later. Returning the
        // same moment would leave a timer with no time to wait.
        EXPECT_EQ(DayChangeNotifier::nextLocalMidnight(utc(2026, 6, 15, 22, 0)), utc(2026, 6, 16, 22, 0));
        // The autumn change: the local day has 25 hours.
        EXPECT_EQ(DayChangeNotifier::nextLocalMidnight(utc(2026, 10, 24, 23, 0)), utc(2026, 10, 25, 23, 0));
    }
    {
        // Midnight skipped by the DST start of 4 November 2018: the day begins at 01:00.
        ScopedTimeZone zone("America/Sao_Paulo");
        // 15:00 UTC is noon at UTC-3. The clock goes from 00:00 straight to 01:00 at UTC-2, and
        // both name the same moment, 03:00 UTC.
        EXPECT_EQ(DayChangeNotifier::nextLocalMidnight(utc(2018, 11, 3, 15, 0)), utc(2018, 11, 4, 3, 0));
    }
}

TEST(DayChange, PostsAtLocalMidnightOnTheDispatchClock)
{
    ScopedTimeZone zone("Europe/Berlin");
    // 23:00 in Berlin, one hour before midnight. The clock is in place before the notifier starts,
    // so that its waiting is measured on this clock and not in real time.
    dispatch::ScopedVirtualClock clock(utc(2026, 6, 15, 21, 0));
    int days = 0;
    QStringList names;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationNames::calendarDayChanged, [&](const foundation::Notification &) { ++days; });
    auto zoneToken = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationNames::systemTimeZoneDidChange, [&](const foundation::Notification &n) { names << n.name; });
    DayChangeNotifier notifier;
    notifier.start();

    clock->advance(3599);  // 23:59:59 local
    EXPECT_EQ(days, 0);
    clock->advance(1);
    EXPECT_EQ(days, 1);
    // Exactly one day on is the next midnight, so the notifier must have set itself up again after
    // the first.
    clock->advance(24 * 3600);
    EXPECT_EQ(days, 2);

    // The clock jumps ahead while nothing ran: a check notices once.
    clock->setNow(utc(2026, 6, 20, 9, 0));
    EXPECT_EQ(days, 3);
    notifier.check();
    EXPECT_EQ(days, 3);

    // A new zone: its own notification, a day change, and its midnight next.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Tokyo"));  // 18:00 local
    // Both zones are on 20 June at this moment, yet a day change is posted, because the same date
    // covers other hours in the new zone.
    notifier.timeZoneDidChange();
    EXPECT_EQ(days, 4);
    EXPECT_EQ(names, QStringList{"NSSystemTimeZoneDidChangeNotification"});
    // From 18:00 this leads to 23:59 in Tokyo, and the minute after it to midnight, 15:00 UTC. A
    // wait still set for Berlin would end only at 22:00 UTC.
    clock->advance(5 * 3600 + 59 * 60);
    EXPECT_EQ(days, 4);
    clock->advance(60);
    EXPECT_EQ(days, 5);

    notifier.stop();
    // Two more midnights pass in Tokyo, and neither is posted once the notifier has stopped.
    clock->advance(48 * 3600);
    EXPECT_EQ(days, 5);
}

}  // namespace
