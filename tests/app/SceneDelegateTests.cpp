/*
 * Drives the scene delegate with stub columns and checks what the window shows, stores and opens.
 * A SceneSetup test first puts remembered state, idiom or stub behaviour in place, then calls
 * connect(), which plays the launch and lets queued work finish. After that it reads the split
 * view and what the stubs recorded about their builds and deeplinks. The order matters because
 * launch reads the stored values: state saved after connect() serves the later steps of a test,
 * not its launch. The WindowFrame tests open no window and pass made-up screens and stored numbers
 * straight to WindowFrameKeeper's static functions.
 */
#include "AppTestSupport.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/objectstore/PersistentStore.h"

#include "tests/shell/core/ShellTestSupport.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include "app/TerminationSignals.h"
#include "app/UnsavedCloseGuard.h"

#include <QApplication>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <limits>
#include <thread>

namespace apptests {
namespace {

// Keeps one delegate and two recording column stubs per test. The three vectors at the end grow
// together, one entry per deeplink, so the same index in each describes the same deeplink.
class SceneSetup : public AppTest {
protected:
    void SetUp() override
    {
        // root_ is inherited, so the base class has to be set up before the assemblies below are
        // registered with it.
        AppTest::SetUp();
        // The handler holds a plain pointer to the fixture and therefore must not be called once
        // the fixture is gone.
        todayHandler_ = std::make_shared<StubNavigationHandler>([this](const Deeplink &deeplink) {
            // What the window looked like when the deeplink reached its module.
            const auto split = std::dynamic_pointer_cast<kit::SplitViewController>(kit::Application::shared().rootVC());
            // A test may already have dropped the delegate, so a missing delegate or window is
            // recorded as not visible instead of being dereferenced.
            visibleAtDeeplink_.push_back(delegate_ && delegate_->window && delegate_->window->isOnScreen());
            presentedAtDeeplink_.push_back(split && split->presentedViewController() != nullptr);
            // any_cast throws unless the deeplink carries exactly a
            // shared_ptr<kit::ViewController>; a pointer to a derived screen type would not match.
            // A deeplink without an object is recorded as null, which keeps the three vectors the
            // same length.
            objects_.push_back(deeplink.object.has_value()
                                   ? std::any_cast<std::shared_ptr<kit::ViewController>>(deeplink.object)
                                   : nullptr);
            // No transitions are returned, so the stub opens nothing itself and the split view
            // stays as the delegate left it.
            return std::vector<Transition>{};
        });
        home_ = std::make_shared<ColumnAssembly>(QStringLiteral("home"));
        today_ = std::make_shared<ColumnAssembly>(QStringLiteral("todayList"), todayHandler_);
        root_.assemblyContainer()->registerAssembly(home_);
        root_.assemblyContainer()->registerAssembly(today_);
        // The delegate gets the process-wide gate, the same one the tests take their holds from.
        // With a gate of its own it would not notice those holds.
        delegate_ = std::make_shared<SceneDelegate>(root_, testColumns(), UnsavedEditsGate::shared());
    }

    // Connects a window scene to the delegate, as the application does, with these URLs.
    std::shared_ptr<kit::WindowScene> connect(const QStringList &urls = {})
    {
        kit::SceneSession session;
        session.persistentIdentifier = QStringLiteral("test");
        auto scene = std::make_shared<kit::WindowScene>(session);
        scene->setDelegate(delegate_);
        // Being in the application's list makes the scene reachable through connectedScenes(),
        // which AReleasedDelegateOpensNothing uses to detach the delegate.
        kit::Application::shared().addConnectedScene(scene);
        kit::SceneConnectionOptions options;
        for (const QString &url : urls)
            options.urlContexts.append(kit::OpenURLContext::fromString(url));
        delegate_->willConnectTo(scene, session, options);
        // Part of the launch runs from the main queue, such as home replacing the second column,
        // so the queue is drained before a test looks at the result.
        settle();
        return scene;
    }

    // Call this only after connect(), as the window is dereferenced unchecked. The result is null
    // when the root controller is not a split view.
    std::shared_ptr<kit::SplitViewController> split() const
    {
        return std::dynamic_pointer_cast<kit::SplitViewController>(delegate_->window->rootViewController());
    }

    // Both stubs append to built, styles and inputs, so at(0) is what the first build got and the
    // size of built tells how often the column was made.
    std::shared_ptr<ColumnAssembly> home_;
    std::shared_ptr<ColumnAssembly> today_;
    std::shared_ptr<StubNavigationHandler> todayHandler_;
    std::shared_ptr<SceneDelegate> delegate_;
    // True where the window was already on screen when the deeplink arrived.
    std::vector<bool> visibleAtDeeplink_;
    // True where a sheet or alert still covered the split view when the deeplink arrived.
    std::vector<bool> presentedAtDeeplink_;
    // The screen each deeplink carried, or null where it carried none.
    std::vector<std::shared_ptr<kit::ViewController>> objects_;
};

TEST_F(SceneSetup, TheTabletWindowShowsHomeThenTodayWithHomeAsDelegate)
{
    const auto scene = connect();
    // A fatal check, because split() and the lines below would otherwise dereference a null
    // window.
    ASSERT_NE(delegate_->window, nullptr);
    EXPECT_TRUE(delegate_->window->isOnScreen());
    ASSERT_NE(split(), nullptr);
    ASSERT_EQ(split()->viewControllers().size(), 2u);
    EXPECT_EQ(split()->viewControllers()[0], home_->built.at(0));
    EXPECT_EQ(split()->viewControllers()[1], today_->built.at(0));
    EXPECT_EQ(split()->preferredDisplayMode(), kit::SplitViewController::DisplayMode::oneBesideSecondary);
    // The split view hands out its delegate under another type, so both sides are cast to
    // ColumnScreen and compared by address: the first column and the delegate must be one and the
    // same object.
    EXPECT_EQ(std::dynamic_pointer_cast<ColumnScreen>(split()->viewControllers()[0]).get(),
              dynamic_cast<ColumnScreen *>(split()->delegate().get()));
    EXPECT_EQ(home_->styles.at(0), ModulePresentationStyle::custom);
    EXPECT_EQ(today_->styles.at(0), ModulePresentationStyle::custom);
    ASSERT_NE(today_->inputs.at(0), nullptr);
    // Today reports to the very home screen in the first column, not to a second instance.
    EXPECT_EQ(today_->inputs.at(0)->delegate, home_->built.at(0));
    EXPECT_EQ(delegate_->window->backgroundColor(), kit::Color::named(QStringLiteral("windowColor")));
    EXPECT_EQ(scene->titlebar().titleVisibility, kit::Titlebar::TitleVisibility::hidden);
    EXPECT_FALSE(scene->titlebar().hasToolbar);
    // Both columns are on screen side by side.
    ASSERT_NE(delegate_->window->findChild<QWidget *>(QStringLiteral("home")), nullptr);
    // Finding the widget under the window proves that the column's view was really put into it;
    // the controller list alone would not show that.
    ASSERT_NE(delegate_->window->findChild<QWidget *>(QStringLiteral("todayList")), nullptr);
    EXPECT_TRUE(delegate_->window->findChild<QWidget *>(QStringLiteral("todayList"))->isVisible());
}

TEST_F(SceneSetup, AnotherIdiomShowsHomeAlone)
{
    // Must be in place before connect(), since the number of columns is decided during launch.
    kit::ScopedIdiom phone(kit::UserInterfaceIdiom::phone);
    connect();
    ASSERT_EQ(split()->viewControllers().size(), 1u);
    EXPECT_EQ(split()->viewControllers()[0], home_->built.at(0));
    EXPECT_TRUE(today_->built.empty());
}

// An empty optional stands for a key that was never written, which is a different case from a key
// written with an empty string.
struct ThemeCase {
    std::optional<QString> stored;
    kit::UserInterfaceStyle style;
};

class SceneTheme : public SceneSetup, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(SceneTheme, FollowsTheStoredThemeString)
{
    // Written before connect(), which reads it. For std::nullopt the key is left alone, so the
    // launch meets a missing value.
    if (GetParam().stored)
        foundation::UserDefaults::standard().set(QStringLiteral("userInterfaceStyle"), *GetParam().stored);
    // The mapping is checked apart from the window, so a failure here points to the mapping and a
    // failure at the end to the wiring.
    EXPECT_EQ(SceneDelegate::interfaceStyle(GetParam().stored), GetParam().style);
    connect();
    EXPECT_EQ(delegate_->window->overrideUserInterfaceStyle(), GetParam().style);
}

// The whole string has to match: "systemDark" gives the dark style, while plain "dark" falls back
// to unspecified just as a missing value does.
INSTANTIATE_TEST_SUITE_P(Strings, SceneTheme,
                         ::testing::Values(ThemeCase{QStringLiteral("systemLight"), kit::UserInterfaceStyle::light},
                                           ThemeCase{QStringLiteral("systemDark"), kit::UserInterfaceStyle::dark},
                                           ThemeCase{QStringLiteral("unspecified"), kit::UserInterfaceStyle::unspecified},
                                           ThemeCase{QStringLiteral("dark"), kit::UserInterfaceStyle::unspecified},
                                           ThemeCase{QString(), kit::UserInterfaceStyle::unspecified},
                                           ThemeCase{std::nullopt, kit::UserInterfaceStyle::unspecified}));

TEST_F(SceneSetup, WithoutAURLHomeGetsTheRememberedScreen)
{
    const QUuid list = QUuid::createUuid();
    root_.stateRestorationService()->saveRestorationState(QStringLiteral("list"), list);
    connect();
    ASSERT_NE(home_->inputs.at(0), nullptr);
    // The name "list" with an id becomes the plain list type with that same id.
    EXPECT_EQ(home_->inputs.at(0)->restored, (UserStateSettings{list, ListSettingsType::plain}));
    EXPECT_TRUE(todayHandler_->asked.isEmpty());
    // Restoring does not use up the remembered state; a launch with a URL, in contrast, clears it.
    EXPECT_TRUE(root_.stateRestorationService()->restorationState().has_value());
}

// The second column already shows Today: home is not asked to build it again. With one column
// nothing shows it, so home restores it.
TEST_F(SceneSetup, ARememberedTodayIsTheSecondColumnAlreadyShown)
{
    root_.stateRestorationService()->saveRestorationState(QStringLiteral("todayList"));
    connect();
    ASSERT_NE(home_->inputs.at(0), nullptr);
    // The input still exists but carries no screen, although "todayList" was stored.
    EXPECT_FALSE(home_->inputs.at(0)->restored.has_value());
    EXPECT_EQ(today_->built.size(), 1u);
    EXPECT_EQ(split()->viewControllers().at(1), today_->built.at(0));
}

TEST_F(SceneSetup, ARememberedTodayWithOneColumnIsLeftToHome)
{
    kit::ScopedIdiom phone(kit::UserInterfaceIdiom::phone);
    root_.stateRestorationService()->saveRestorationState(QStringLiteral("todayList"));
    connect();
    ASSERT_NE(home_->inputs.at(0), nullptr);
    // Today has no id of its own, so the settings carry the type alone.
    EXPECT_EQ(home_->inputs.at(0)->restored, (UserStateSettings{std::nullopt, ListSettingsType::today}));
}

// Home opens a remembered Inbox or list in the second column before the first frame, as its
// router does: Today is never built only to be replaced.
TEST_F(SceneSetup, ARememberedListTakesTheSecondColumnWithoutBuildingToday)
{
    const auto list = std::make_shared<ColumnScreen>(QStringLiteral("list"));
    // Set before connect() because home loads during launch. The lambda keeps its own reference to
    // the list screen.
    home_->whenLoaded = [this, list](ColumnScreen &home) {
        // Inside a lambda a failed ASSERT leaves just the lambda, so the test body would go on and
        // fail at its own checks.
        ASSERT_TRUE(home_->inputs.back()->restored.has_value());
        // The list is shown one turn of the main queue after home has loaded. Launch has to wait
        // for that turn before it decides about Today; if it filled the column right away,
        // today_->built would not be empty below.
        dispatch::Queue::main().async([this, list] { split()->show(list, {}); });
        Q_UNUSED(home)
    };
    root_.stateRestorationService()->saveRestorationState(QStringLiteral("list"), QUuid::createUuid());
    connect();
    EXPECT_TRUE(today_->built.empty());
    ASSERT_EQ(split()->viewControllers().size(), 2u);
    EXPECT_EQ(split()->viewControllers()[1], list);
    EXPECT_TRUE(delegate_->window->findChild<QWidget *>(QStringLiteral("list"))->isVisible());
}

// A remembered screen home does not open (a list deleted meanwhile): Today fills the column.
class SceneUnopenedScreen : public SceneSetup, public ::testing::WithParamInterface<const char *> {};

TEST_P(SceneUnopenedScreen, LeavesTodayInTheSecondColumn)
{
    const QString name = QString::fromLatin1(GetParam());
    // A list is remembered with an id and the inbox without one, so both stored forms are covered.
    root_.stateRestorationService()->saveRestorationState(
        name, name == QLatin1String("list") ? std::optional<QUuid>(QUuid::createUuid()) : std::nullopt);
    connect();
    // No whenLoaded is set, so home receives the remembered screen and opens nothing. Today is
    // then built late, and exactly once.
    ASSERT_EQ(today_->built.size(), 1u);
    ASSERT_EQ(split()->viewControllers().size(), 2u);
    EXPECT_EQ(split()->viewControllers()[1], today_->built.at(0));
    // Built late, Today is still wired to home in the same way as on an ordinary launch.
    EXPECT_EQ(today_->inputs.at(0)->delegate, home_->built.at(0));
    EXPECT_TRUE(delegate_->window->findChild<QWidget *>(QStringLiteral("todayList"))->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Remembered, SceneUnopenedScreen, ::testing::Values("inboxList", "list"));

TEST_F(SceneSetup, WithNothingRememberedHomeGetsNoScreen)
{
    connect();
    // Even with nothing to restore, home gets an input object; just its restored field is empty.
    ASSERT_NE(home_->inputs.at(0), nullptr);
    EXPECT_FALSE(home_->inputs.at(0)->restored.has_value());
}

TEST_F(SceneSetup, AURLLaunchSkipsTheRememberedScreenForgetsItAndOpensTheFirstURLOnceTheWindowShows)
{
    root_.stateRestorationService()->saveRestorationState(QStringLiteral("inboxList"));
    // Two URLs are passed. The second names another module, so the result shows that the first in
    // the list is the one opened.
    connect({QStringLiteral("quillory://todayList?newTask"), QStringLiteral("quillory://inboxList")});
    ASSERT_NE(home_->inputs.at(0), nullptr);
    EXPECT_FALSE(home_->inputs.at(0)->restored.has_value());
    EXPECT_FALSE(root_.stateRestorationService()->restorationState().has_value());
    // The full text with its query reaches the handler, and it arrives once.
    EXPECT_EQ(todayHandler_->asked, QStringList{"quillory://todayList?newTask"});
    // One entry, and it is true: the deeplink waited until the window was on screen.
    EXPECT_EQ(visibleAtDeeplink_, std::vector<bool>{true});
    // The deeplink carries the home screen for the screens it opens.
    EXPECT_EQ(objects_, std::vector<std::shared_ptr<kit::ViewController>>{home_->built.at(0)});
}

TEST_F(SceneSetup, AnOpenedURLDismissesTheSheetFirstAndOnlyTheFirstOfSeveralOpens)
{
    connect();
    auto sheet = std::make_shared<kit::ViewController>();
    sheet->setModalPresentationStyle(kit::ModalPresentationStyle::formSheet);
    // Presented without animation, so the sheet is fully up before the URL arrives.
    split()->present(sheet, false);
    settle();
    ASSERT_NE(split()->presentedViewController(), nullptr);

    delegate_->openURLContexts(nullptr, {kit::OpenURLContext::fromString("quillory://todayList"),
                                         kit::OpenURLContext::fromString("quillory://inboxList")});
    settle();
    // Moves the test's clock on so that timed work, such as a dismissal animation, ends before the
    // checks.
    clock_->advance(1.0);
    EXPECT_EQ(todayHandler_->asked, QStringList{"quillory://todayList"});
    // False means the sheet was already gone when the handler ran, not merely by the end of the
    // test.
    EXPECT_EQ(presentedAtDeeplink_, std::vector<bool>{false});
    EXPECT_EQ(split()->presentedViewController(), nullptr);

    // An empty list of URLs is accepted and opens nothing: the count stays at 1.
    delegate_->openURLContexts(nullptr, {});
    settle();
    EXPECT_EQ(todayHandler_->asked.size(), 1);
}

TEST_F(SceneSetup, AURLThatLeadsNowhereStillForgetsTheRememberedScreen)
{
    connect();
    // Saved after the launch, so it is the deeplinks below that have to clear it.
    root_.stateRestorationService()->saveRestorationState(QStringLiteral("todayList"));
    delegate_->openDeeplink(QStringLiteral("quillory://nowhere"));
    delegate_->openDeeplink(QStringLiteral("quillory://home"));  // a module without a handler
    settle();
    EXPECT_FALSE(root_.stateRestorationService()->restorationState().has_value());
    EXPECT_TRUE(todayHandler_->asked.isEmpty());
}

TEST_F(SceneSetup, AReleasedDelegateOpensNothing)
{
    connect();
    // With instant animations the dismissal would be over at once and the deeplink delivered
    // before the delegate could be released.
    kit::ViewAnimation::setAnimationsInstant(false);
    auto sheet = std::make_shared<kit::ViewController>();
    sheet->setModalPresentationStyle(kit::ModalPresentationStyle::formSheet);
    split()->present(sheet, false);
    settle();

    delegate_->openDeeplink(QStringLiteral("quillory://todayList"));
    // The dismissal is still running when the scene lets its delegate go.
    std::weak_ptr<SceneDelegate> weak = delegate_;
    // Keeps the window alive past the delegate, so the dismissal still has something to run on.
    const auto window = delegate_->window;
    // The scenes hold the delegate too, so their references go first, and the fixture's own
    // follows.
    for (const auto &scene : kit::Application::shared().connectedScenes())
        scene->setDelegate(nullptr);
    delegate_.reset();
    // Proves that the pending dismissal holds no owning reference. If it did, the delegate would
    // live on and open the URL.
    ASSERT_TRUE(weak.expired());
    // Carries the dismissal past its end, the moment at which the deeplink would have been
    // delivered.
    clock_->advance(2.0);
    settle();
    EXPECT_TRUE(todayHandler_->asked.isEmpty());
    // The window outlives its delegate here through the local pointer, so the test takes it off
    // the screen itself.
    window->hide();
}

TEST_F(SceneSetup, AnEditorWithUnsavedChangesHoldsTheURLUntilItCloses)
{
    connect();
    // The gate reports unsaved changes for as long as this object lives; an open editor is
    // imitated by keeping it.
    auto hold = UnsavedEditsGate::shared().hold();
    EXPECT_TRUE(UnsavedEditsGate::shared().hasUnsavedChanges());
    delegate_->openDeeplink(QStringLiteral("quillory://todayList?first"));
    // A later URL replaces the one that is waiting; they do not queue up.
    delegate_->openDeeplink(QStringLiteral("quillory://todayList?second"));
    settle();
    EXPECT_TRUE(todayHandler_->asked.isEmpty());
    // Saved while the URL waits. That it is gone at the end shows the forgetting happens when the
    // held URL is opened, not just when it arrives.
    root_.stateRestorationService()->saveRestorationState(QStringLiteral("inboxList"));

    // Releasing the hold is what sets the waiting URL free; no further call on the delegate is
    // needed.
    hold.reset();
    EXPECT_FALSE(UnsavedEditsGate::shared().hasUnsavedChanges());
    settle();
    EXPECT_EQ(todayHandler_->asked, QStringList{"quillory://todayList?second"});
    EXPECT_FALSE(root_.stateRestorationService()->restorationState().has_value());

    // With no editor open a URL goes straight through.
    delegate_->openDeeplink(QStringLiteral("quillory://todayList?third"));
    settle();
    // Two in all, "second" and "third"; "first" was replaced and is never delivered.
    EXPECT_EQ(todayHandler_->asked.size(), 2);
}

TEST_F(SceneSetup, BecomingActiveClearsTheBadgeAndAppliesTheWidgetsCompletions)
{
    connect();
    const QUuid id = addTask({.name = "From the widget"});
    auto group = GroupDataManager::shared().sharedDefaults();
    ASSERT_NE(group, nullptr);
    // Leaves the id where the widget would, as text in the shared defaults. It has to be there
    // before the scene becomes active, which is when it is read.
    group->set(QString::fromLatin1(GroupDataManager::taskIdsKey), QStringList{foundation::uuidString(id)});
    kit::Application::shared().setApplicationIconBadgeNumber(2);

    delegate_->sceneDidBecomeActive(nullptr);
    settle();
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(readTask(id).isDone);
}

TEST_F(SceneSetup, GoingToTheBackgroundSavesTheMainContextAndReportsAFailure)
{
    connect();
    // Captures from here on, so the single error counted later also shows that the two earlier
    // saves reported none.
    ConsoleCapture console;
    const QUuid id = addTask({.name = "Before"});
    const auto view = store()->persistentContainer()->viewContext();
    // Nothing pending: the save still runs and succeeds.
    delegate_->sceneDidEnterBackground(nullptr);
    EXPECT_TRUE(console.lines().filter("Core Data Error").isEmpty());

    // Edits through the view context without saving, which leaves the change pending for the
    // background call.
    store()->withTask(id, view, [](const std::shared_ptr<Task> &task) { task->setName(QStringLiteral("After")); });
    ASSERT_TRUE(view->hasChanges());
    delegate_->sceneDidEnterBackground(nullptr);
    EXPECT_FALSE(view->hasChanges());
    settle();
    EXPECT_EQ(readTask(id).exists, true);

    store()->withTask(id, view, [](const std::shared_ptr<Task> &task) { task->setName(QStringLiteral("Lost?")); });
    objectstore::Error failure;
    failure.description = QStringLiteral("disk full");
    failure.userInfo = {{QStringLiteral("reason"), QStringLiteral("test")}};
    // Arms the failure before the call, and for one save: the next one of this store.
    view->persistentStore()->failNextSave(failure);
    delegate_->sceneDidEnterBackground(nullptr);
    const QStringList errors = console.lines().filter("Core Data Error: ");
    ASSERT_EQ(errors.size(), 1);
    // The line holds the error's description first and further details after the comma.
    EXPECT_TRUE(errors[0].startsWith("Core Data Error: disk full, ")) << errors[0].toStdString();
    // Rolled back: the view context holds what the file holds.
    EXPECT_FALSE(view->hasChanges());
    std::optional<QString> stored;
    // A new background context does not see the view context's memory, so this reads what was
    // really saved: "After" and not "Lost?".
    store()->withTask(id, store()->persistentContainer()->newBackgroundContext(),
                      [&](const std::shared_ptr<Task> &task) { stored = task->name(); });
    EXPECT_EQ(stored, QStringLiteral("After"));
}

// What the files ran into reaches the window as an alert: the store's problem found before the
// window opened, and settings files kept aside while it is open, from any thread.
TEST_F(SceneSetup, FileProblemsAreShownAsAlerts)
{
    // The record of files already reported is shared by the whole process; leftovers from earlier
    // tests could suppress an alert expected here.
    foundation::DamagedFile::clearToldForTesting();
    {
        // Overwrites the store with bytes that are no database. The inner block closes the file,
        // and so flushes it, before connect() opens the store.
        QFile f(dir_.filePath(QString::fromLatin1(CoreDataService::storeFileName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    connect();
    // Returns the alert now showing, or null, and dismisses it, so that the next call can find
    // nothing but a newer one.
    auto takeAlert = [&]() -> std::shared_ptr<kit::AlertController> {
        auto alert = std::dynamic_pointer_cast<kit::AlertController>(split()->presentedViewController());
        if (alert) {
            split()->dismiss(false);
            settle();
        }
        return alert;
    };
    auto alert = takeAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), QStringLiteral("About your tasks"));
    EXPECT_TRUE(alert->message().contains(QStringLiteral(".damaged-"))) << alert->message().toStdString();

    QTemporaryDir settings;
    for (const bool offMain : {false, true}) {
        SCOPED_TRACE(offMain);
        const QString path = settings.filePath(offMain ? QStringLiteral("b.json") : QStringLiteral("a.json"));
        {
            // Unfinished JSON, closed and flushed at the end of the block so that the defaults
            // below read all of it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("{ cut sh");
        }
        auto write = [path] { foundation::UserDefaults(path).set(QStringLiteral("k"), 1); };
        // The thread is joined at once, so the file work is over before settle(). The alert itself
        // still has to appear on the main thread.
        if (offMain)
            std::thread(write).join();
        else
            write();
        settle();
        alert = takeAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->alertTitle(), QStringLiteral("A file could not be read"));
        EXPECT_TRUE(alert->message().contains(path + QStringLiteral(".damaged-"))) << alert->message().toStdString();
    }
    // No file is reported twice, although each stayed damaged on disk under its new name.
    EXPECT_FALSE(takeAlert()) << "each told once";
    foundation::DamagedFile::clearToldForTesting();
}

namespace {

// Whether the screen reader reaches `target` walking down from the window.
bool inReach(QAccessibleInterface *node, QObject *target, int depth = 0)
{
    // The depth limit of 40 ends the walk even if the accessibility tree is very deep or leads
    // back into itself.
    if (!node || depth > 40)
        return false;
    // The search ends at the target, and only the target's own state decides: invisible ancestors
    // do not stop the walk.
    if (node->object() == target)
        return !node->state().invisible;
    for (int i = 0, n = node->childCount(); i < n; ++i)
        if (inReach(node->child(i), target, depth + 1))
            return true;
    return false;
}

}  // namespace

// A sync problem asks for nothing: it is told in a strip the window keeps beside its screens,
// which stay in the reader's reach, and the strip goes once a pass succeeds.
TEST_F(SceneSetup, ASyncProblemLeavesTheWindowInReachAndClosesItselfWhenSyncRecovers)
{
    connect();
    QWidget *window = delegate_->window.get();
    QWidget *screen = split()->view();
    // Checked before the problem is posted; without it, finding the screen afterwards would say
    // nothing about the strip's effect.
    ASSERT_TRUE(inReach(QAccessible::queryAccessibleInterface(window), screen));
    auto &center = foundation::NotificationCenter::defaultCenter();
    center.post(QStringLiteral("ru.quillory.mirrorProblemReported"), nullptr,
                {{QStringLiteral("message"), QStringLiteral("Cloud sync is waiting: dav.example.org cannot be reached "
                                                            "(connection refused).")}});
    settle();
    EXPECT_FALSE(split()->presentedViewController()) << "no alert over the window";
    auto *strip = window->findChild<QWidget *>(QStringLiteral("syncNotice"));
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isVisible());
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    EXPECT_TRUE(inReach(root, strip));
    EXPECT_TRUE(inReach(root, screen)) << "the screens stay in the reader's reach";
    bool said = false;
    // The text may be in any label of the strip, so they are all searched rather than relying on
    // its layout.
    for (QLabel *l : strip->findChildren<QLabel *>())
        said = said || l->text().contains(QLatin1String("Cloud sync is waiting"));
    EXPECT_TRUE(said);

    center.post(QStringLiteral("ru.quillory.mirrorProblemCleared"), nullptr);
    settle();
    // The strip is hidden and not deleted, so the pointer found earlier is still used here.
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(inReach(QAccessible::queryAccessibleInterface(window), strip));
}

TEST_F(SceneSetup, TheWindowKeepsItsFrameAndColumnWidthAcrossRuns)
{
    connect();
    delegate_->window->setGeometry(60, 40, 700, 500);
    // 410 + 290 = 700, the window's width. The splitter fits the sizes to the room its handle
    // leaves, hence the tolerance of 2 below.
    split()->splitter()->setSizes({410, 290});
    // Closing is the step that has to leave both the frame and the column width in the defaults.
    delegate_->window->close();
    EXPECT_TRUE(foundation::UserDefaults::standard().dictionary(WindowFrameKeeper::frameKey()).has_value());
    const double savedWidth = foundation::UserDefaults::standard().doubleValue(WindowFrameKeeper::primaryColumnWidthKey());
    EXPECT_NEAR(savedWidth, 410, 2);

    // The next run.
    kit::Application::shared().reset();
    // A new delegate on a reset application stands for a new process; the stored defaults are what
    // carries over.
    delegate_ = std::make_shared<SceneDelegate>(root_, testColumns(), UnsavedEditsGate::shared());
    connect();
    // Just the size is compared, since the window manager may have its own say in the position.
    EXPECT_EQ(delegate_->window->geometry().size(), QSize(700, 500));
    EXPECT_NEAR(split()->primaryColumnWidth(), 410, 2);
}

TEST(WindowFrame, ARememberedFrameNoScreenShowsIsCentredAndAFirstRunGetsTheDefault)
{
    const QRect screen(0, 0, 1920, 1080);
    EXPECT_EQ(WindowFrameKeeper::frameFor(QRect(100, 100, 800, 600), {screen}, screen), QRect(100, 100, 800, 600));
    // x = 3000 lies beyond the screen's right edge at 1920. The size is kept and the position
    // replaced by the centre.
    const QRect away = WindowFrameKeeper::frameFor(QRect(3000, 100, 800, 600), {screen}, screen);
    EXPECT_EQ(away.size(), QSize(800, 600));
    EXPECT_EQ(away.center(), screen.center());
    const QRect first = WindowFrameKeeper::frameFor(std::nullopt, {screen}, screen);
    EXPECT_EQ(first.size(), QSize(WindowFrameKeeper::defaultWidth, WindowFrameKeeper::defaultHeight));
    EXPECT_EQ(first.center(), screen.center());
    // Too small to use is grown to the minimum; a small screen bounds the default.
    EXPECT_EQ(WindowFrameKeeper::frameFor(QRect(0, 0, 10, 10), {screen}, screen).size(),
              QSize(WindowFrameKeeper::minimumWidth, WindowFrameKeeper::minimumHeight));
    const QRect small(0, 0, 800, 600);
    // The default size is larger than this screen in neither direction allowed to stay so: the
    // result is exactly 800×600.
    EXPECT_EQ(WindowFrameKeeper::frameFor(std::nullopt, {small}, small).size(), QSize(800, 600));
}

// Whatever was remembered, the window with its title bar lies on one screen's available area.
TEST(WindowFrame, TheDecoratedFrameAlwaysFitsTheScreenItIsOn)
{
    // Left 1, top 28, right 1, bottom 1: the decoration takes 2 from a screen's width and 29 from
    // its height.
    const QMargins titleBar(1, 28, 1, 1);
    const QRect small(0, 24, 900, 676);       // a 900×700 screen under a top panel
    const QRect scaled(0, 0, 700, 450);       // 1400×900 at scale 2
    const QRect tiny(0, 0, 450, 350);         // 900×700 at scale 2
    const QRect right(1920, 0, 1280, 800);    // a second screen right of a big one
    const QRect big(0, 0, 1920, 1080);
    // available is the screen area offered as the fallback, expectedScreen the one the result must
    // lie on. They differ when the remembered frame belongs to another screen: a frame from x =
    // 1800 to 3200 has 120 columns on big and 1280 on right, so right is expected.
    struct Case {
        const char *what;
        std::optional<QRect> remembered;
        QList<QRect> screens;
        QRect available;
        QRect expectedScreen;
    } cases[] = {
        {"a frame from a bigger screen", QRect(100, 80, 1400, 900), {small}, small, small},
        {"the first run on a small screen", std::nullopt, {small}, small, small},
        {"the title bar above the top edge", QRect(200, 0, 700, 500), {small}, small, small},
        {"half off the right and bottom", QRect(600, 400, 700, 500), {small}, small, small},
        {"at scale 2", QRect(40, 40, 1100, 720), {scaled}, scaled, scaled},
        {"the first run at scale 2", std::nullopt, {scaled}, scaled, scaled},
        {"a small screen at scale 2", QRect(0, 0, 1100, 720), {tiny}, tiny, tiny},
        {"mostly on the second screen", QRect(1800, 100, 1400, 900), {big, right}, big, right},
        {"on no screen any more", QRect(5000, 3000, 1400, 900), {small}, small, small},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect frame = WindowFrameKeeper::frameFor(c.remembered, c.screens, c.available, titleBar);
        // The frame excludes the decoration, so the margins are added back before testing. On
        // small, 900×676, the content can therefore be at most 898×647.
        EXPECT_TRUE(c.expectedScreen.contains(frame.marginsAdded(titleBar)))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const QSize minimum = WindowFrameKeeper::minimumSizeFor(c.expectedScreen, titleBar);
        EXPECT_GE(frame.width(), minimum.width());
        EXPECT_GE(frame.height(), minimum.height());
    }
    // A frame that fits is left where the user put it.
    EXPECT_EQ(WindowFrameKeeper::frameFor(QRect(100, 100, 700, 500), {small}, small, titleBar), QRect(100, 100, 700, 500));
    // The usual minimum where there is room, and the screen's room where there is not.
    EXPECT_EQ(WindowFrameKeeper::minimumSizeFor(big, titleBar),
              QSize(WindowFrameKeeper::minimumWidth, WindowFrameKeeper::minimumHeight));
    // 450 - 2 = 448 and 350 - 29 = 321: all the room the tiny screen has once the title bar is
    // taken off.
    EXPECT_EQ(WindowFrameKeeper::minimumSizeFor(tiny, titleBar), QSize(448, 321));
}

TEST_F(SceneSetup, AFrameRememberedFromABiggerScreenOpensOnThisOne)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect available = screen->availableGeometry();
    // The stored frame overhangs the screen by 300 on the left and right and by 200 at the top and
    // bottom, so neither moving nor shrinking alone makes it fit.
    foundation::UserDefaults::standard().set(
        WindowFrameKeeper::frameKey(),
        QVariantMap{{QStringLiteral("x"), available.x() - 300},
                    {QStringLiteral("y"), available.y() - 200},
                    {QStringLiteral("width"), available.width() + 600},
                    {QStringLiteral("height"), available.height() + 400}});
    connect();
    settle();
    clock_->advance(1.0);
    settle();
    EXPECT_TRUE(available.contains(delegate_->window->frameGeometry()))
        << delegate_->window->frameGeometry().width() << "x" << delegate_->window->frameGeometry().height();
    // A minimum larger than the screen would stop the window from being shrunk to fit.
    EXPECT_LE(delegate_->window->minimumWidth(), available.width());
    EXPECT_LE(delegate_->window->minimumHeight(), available.height());
}

TEST(WindowFrame, StoredNumbersNoScreenHoldsAreNoFrameAndAColumnWidthIsClamped)
{
    // Takes QVariants so that each number can be stored in the type a settings file might give:
    // int, double, 64-bit integer or text.
    const auto frame = [](QVariant x, QVariant y, QVariant w, QVariant h) {
        return WindowFrameKeeper::rememberedFrame(QVariantMap{
            {QStringLiteral("x"), x}, {QStringLiteral("y"), y}, {QStringLiteral("width"), w}, {QStringLiteral("height"), h}});
    };
    EXPECT_EQ(frame(10, 20, 800, 600), QRect(10, 20, 800, 600));
    // x + width exceeds the int range, so computing the right edge would overflow.
    EXPECT_FALSE(frame(2147483000, 10, 2147483647, 600));
    // Here y + height is 0, so a test for overflow of the sum alone would let these numbers
    // through.
    EXPECT_FALSE(frame(10, -2147483647, 800, 2147483647));
    EXPECT_FALSE(frame(1e300, 10, 800, 600));
    // Cut down to 32 bits this value would become -1, an ordinary-looking coordinate, so the range
    // has to be tested before narrowing.
    EXPECT_FALSE(frame(qint64(9223372036854775807), 10, 800, 600));
    // The text converts to a NaN, which compares false with every bound; a test written as "too
    // small or too large" would miss it.
    EXPECT_FALSE(frame(QStringLiteral("nan"), 10, 800, 600));
    EXPECT_FALSE(frame(10, 10, 0, 600));
    EXPECT_FALSE(WindowFrameKeeper::rememberedFrame(std::nullopt));
    // 3e9 does not fit an int, so it is clamped while still a double. The result of 760 leaves 240
    // of the 1000 to the second column.
    EXPECT_EQ(WindowFrameKeeper::primaryColumnWidthFor(3e9, 1000), std::optional<int>(760));
    // A negative width counts as no width at all and is not raised to a minimum.
    EXPECT_EQ(WindowFrameKeeper::primaryColumnWidthFor(-3e9, 1000), std::nullopt);
    EXPECT_EQ(WindowFrameKeeper::primaryColumnWidthFor(std::numeric_limits<double>::quiet_NaN(), 1000), std::nullopt);
    EXPECT_EQ(WindowFrameKeeper::primaryColumnWidthFor(300, 1000), std::optional<int>(300));
}

// A settings file another program or a damaged disk left with numbers no screen holds: the
// frame is taken as never saved and the window opens where a first run puts it.
TEST_F(SceneSetup, AFrameOrColumnWidthOutOfRangeIsTakenAsNotSaved)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect available = screen->availableGeometry();
    // What a launch with nothing stored would get, computed by the same function, serves as the
    // yardstick for each round.
    const QRect firstRun = WindowFrameKeeper::frameFor(std::nullopt, {available}, available);
    const QVariantMap frames[] = {
        {{QStringLiteral("x"), 2147483000}, {QStringLiteral("y"), 10}, {QStringLiteral("width"), 2147483647},
         {QStringLiteral("height"), 600}},
        {{QStringLiteral("x"), 10}, {QStringLiteral("y"), -2147483647}, {QStringLiteral("width"), 800},
         {QStringLiteral("height"), 2147483647}},
        {{QStringLiteral("x"), 1e300}, {QStringLiteral("y"), 10}, {QStringLiteral("width"), 800},
         {QStringLiteral("height"), 600}},
    };
    for (const QVariantMap &frame : frames) {
        // Both keys are written anew in each round before connect() reads them.
        foundation::UserDefaults::standard().set(WindowFrameKeeper::frameKey(), frame);
        foundation::UserDefaults::standard().set(WindowFrameKeeper::primaryColumnWidthKey(), 3e9);
        connect();
        settle();
        // Where a first run puts it (the window manager's decoration aside), on the screen.
        EXPECT_LE(std::abs(delegate_->window->geometry().width() - firstRun.width()), 8);
        EXPECT_LE(std::abs(delegate_->window->geometry().height() - firstRun.height()), 40);
        // geometry() leaves out the decoration, so this checks the content area alone.
        EXPECT_TRUE(available.contains(delegate_->window->geometry()));
        const QList<int> sizes = split()->splitter()->sizes();
        ASSERT_EQ(sizes.size(), 2);
        EXPECT_GE(sizes[1], 0);
        // Closing may store the window's current frame; the next round overwrites it with its own
        // bad values before it connects.
        delegate_->window->close();
        kit::Application::shared().reset();
        delegate_ = std::make_shared<SceneDelegate>(root_, testColumns(), UnsavedEditsGate::shared());
    }
}

using SceneSetupDeathTest = SceneSetup;

// The alias reuses the fixture under a name ending in DeathTest, which GoogleTest runs ahead of
// other suites.
TEST_F(SceneSetupDeathTest, StopsWithoutHomeOrToday)
{
    home_->fails = true;
    // The launch dies in a child process, so the parent's delegate stays unconnected and can be
    // used again for the second case.
    EXPECT_DEATH(connect(), "Can't create master view controller");
    // Home has to succeed again, or the second launch would stop at the master column and never
    // reach Today.
    home_->fails = false;
    today_->fails = true;
    EXPECT_DEATH(connect(), "Can't create detail view controller");
}

TEST_F(SceneSetup, TheWindowClosesAtOnceUnlessAnEditorHoldsUnsavedChangesAndASignalQuitsAnyway)
{
    connect();
    const auto window = delegate_->window;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->close()) << "nothing unsaved: no question";
    // The close just tested hid the window, so it is shown again for the refusal below.
    window->makeKeyAndVisible();
    settle();

    // Held to the end of the test, so the signal's quit is also tried with changes unsaved.
    auto hold = UnsavedEditsGate::shared().hold();
    // close() returns false because the close event was refused; the question appears as an alert
    // instead.
    EXPECT_FALSE(window->close());
    settle();
    EXPECT_TRUE(window->isVisible());
    auto alert = std::dynamic_pointer_cast<kit::AlertController>(split()->presentedViewController());
    ASSERT_TRUE(alert);
    // Escape dismisses the question without closing the window.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(split()->presentedViewController(), nullptr);
    EXPECT_TRUE(window->isVisible());

    // The session's SIGTERM: the quit closes the window without a question.
    bool refused = false;
    // Queued so that it runs inside exec(): a quit requested before the event loop starts has no
    // effect.
    QTimer::singleShot(0, [&] {
        TerminationSignals::quitAtOnce();
        refused = window->isVisible();
        // If the window refused to close, the quit may not end the loop. Leaving it explicitly
        // makes the test fail instead of hanging.
        if (refused)
            QCoreApplication::exit(1);
    });
    QCoreApplication::exec();
    EXPECT_FALSE(refused);
    EXPECT_FALSE(window->isVisible());
    // The guard's state is static and would otherwise carry over into later tests of this process.
    UnsavedCloseGuard::resetForTesting();
}

}  // namespace
}  // namespace apptests
