// The tick road on every screen that ticks tasks: Today, a user list, the Inbox, search and the
// calendar, driven by the user's clicks on the virtual clock over the real store.

#include "ListStoreTest.h"

#include "modules/calendar/calendar/CalendarAssembly.h"
#include "modules/calendar/calendar/CalendarModuleInput.h"
#include "modules/calendar/calendar/CalendarViewController.h"
#include "modules/home/search/SearchAssembly.h"
#include "modules/home/search/SearchModuleInput.h"
#include "modules/home/search/SearchViewController.h"
#include "modules/tasklists/inboxList/InboxListAssembly.h"
#include "modules/tasklists/inboxList/InboxListModuleInput.h"
#include "modules/tasklists/list/ListAssembly.h"
#include "modules/tasklists/list/ListModuleInput.h"
#include "modules/tasklists/list/ListViewController.h"
#include "modules/tasklists/todayList/TodayListAssembly.h"
#include "modules/tasklists/todayList/TodayListModuleInput.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/NotificationNames.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/presentation/StoreReviewController.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"
#include "platform/review/ReviewRequestRecorder.h"
#include "shell/core/StateRestorationService.h"
#include "shell/core/tracking/CalendarTrackingService.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "shell/core/tracking/SearchTrackingService.h"
#include "store/services/ITasksTrackingService.h"
#include "store/services/ListService.h"
#include "store/services/ListSettingsService.h"
#include "store/services/UserService.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TitleTextView.h"
#include "ui/views/UndoView.h"
#include "support/ShownWindow.h"

#include <QApplication>

#include <atomic>
#include <functional>

namespace {

using moduletest::ListStoreTest;

// Counts what the store's task service reports as completed.
class CountingTasksTracking final : public ITasksTrackingService {
public:
    void trackCompleteTask(const std::optional<QVariantMap> &) const override { ++completions; }
    // Mutable because the interface method is const, atomic so that a report from another thread
    // can be read by the test.
    mutable std::atomic<int> completions{0};
};

enum class Screen { today, list, inbox, search, calendar };

// One row of the parameter table: the screen to open and what the shared tests expect of it.
// hasBanner also decides whether the undo tests run at all.
struct ScreenCase {
    const char *name;
    Screen screen;
    bool hasBanner;   // search shows none
    bool counts;      // adds the completion to the count the review prompt waits for
    bool asksReview;  // asks for the review when the count comes to five
};

// The last two flags differ only for Search. With the count at 4, one saved tick brings it to 5
// everywhere but on Today, yet Search asks for no review at that point.
const ScreenCase screenCases[] = {
    {"Today", Screen::today, true, false, false},    {"List", Screen::list, true, true, true},
    {"Inbox", Screen::inbox, true, true, true},      {"Search", Screen::search, false, true, false},
    {"Calendar", Screen::calendar, true, true, true},
};

// The parts of a shown screen a user meets: its rows, the banner and the banner's button.
struct Shown {
    // Owns the screen. The three pointers below own nothing and turn null when their views are
    // destroyed, so a check made after closing finds null instead of a dead view.
    std::shared_ptr<kit::ViewController> controller;
    QPointer<kit::TableView> table;
    QPointer<kit::View> banner;
    QPointer<UndoView> undo;
};

// Runs each test once per screen. SetUp prepares the process-wide state and one task named milk,
// open builds and shows the screen, the taps and advance drive it, and close lets go of it. A test
// that ends with the screen open leaves the closing to TearDown.
class TickRoad : public ListStoreTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override
    {
        ListStoreTest::SetUp();
        // Replaces the task service with one that reports to the counter. This has to come after
        // the base SetUp, which supplies the store, and before open, which hands the service to
        // the screen.
        tasksService = std::make_shared<TasksService>(store, tracking);
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        // The application object is shared by the whole process, so scenes left by an earlier test
        // are dropped before this test adds its own.
        kit::Application::shared().reset();
        scene = std::make_shared<kit::WindowScene>(kit::SceneSession{});
        scene->setActivationState(kit::SceneActivationState::foregroundActive);
        kit::Application::shared().addConnectedScene(scene);
        reviews->install();
        registerInterfaceKitNibs();
        listId = addList(QStringLiteral("Home"));
        // Due today, so that Today, the calendar's month and search all list it; in the list or
        // in the Inbox as the screen asks.
        const bool inList = GetParam().screen == Screen::list;
        taskId = addTask({.name = QStringLiteral("milk"), .due = local(2026, 6, 15, 10),
                          .listId = inList ? std::optional<QUuid>(listId) : std::nullopt});
    }

    void TearDown() override
    {
        // Queued work runs while the screen still exists. Closing can queue more, which the second
        // settle lets finish before the base class takes the store down.
        settle();
        close();
        settle();
        // The review handler and the application outlive the fixture, so both are cleared for the
        // next test.
        kit::StoreReviewController::setHandler(nullptr);
        kit::Application::shared().reset();
        ListStoreTest::TearDown();
    }

    // Builds the screen named by the parameter, shows it and then collects its widgets. A failed
    // ASSERT in here returns from this method only; the calling test carries on, which is why the
    // tap helpers check for a missing row or banner themselves.
    void open()
    {
        const auto userService = std::make_shared<UserService>();
        const auto listService = std::make_shared<ListService>(store, userService);
        const auto listSettingsService = std::make_shared<ListSettingsService>(store);
        const auto listTracking = std::make_shared<ListTrackingService>(nullptr, productSink, usageSink);
        const auto restoration = std::make_shared<StateRestorationService>();
        // Each case stores a closure over a raw screen pointer, kept valid by shown.controller
        // until the call below. The closure returns a null controller, so its result must be
        // copied field by field and not assigned to shown as a whole.
        std::function<Shown()> widgets;
        switch (GetParam().screen) {
        case Screen::today: {
            TodayListAssembly assembly(listSettingsService, listTracking, localNotificationsService, store, restoration,
                                       tasksService, transitionHandler, userService);
            auto screen = std::dynamic_pointer_cast<TodayListViewController>(assembly.build(
                std::make_shared<TodayListModuleInput>(ListSettingsType::today, std::weak_ptr<TodayListViewControllerDelegate>()), ModulePresentationStyle::child));
            ASSERT_TRUE(screen);
            shown.controller = screen;
            widgets = [screen = screen.get()] { return Shown{nullptr, screen->tableView(), screen->undoViewContainer(), screen->undoView()}; };
            break;
        }
        case Screen::list:
        case Screen::inbox: {
            // The Inbox screen is a ListViewController too, so both cases share one closure and
            // differ only in assembly and input.
            std::shared_ptr<ListViewController> screen;
            if (GetParam().screen == Screen::list) {
                ListAssembly assembly(listService, listSettingsService, listTracking, localNotificationsService, store,
                                      restoration, tasksService, transitionHandler, userService);
                screen = std::dynamic_pointer_cast<ListViewController>(assembly.build(
                    std::make_shared<ListModuleInput>(listId, ListSettingsType::plain, nullptr), ModulePresentationStyle::child));
            } else {
                InboxListAssembly assembly(listService, listSettingsService, listTracking, localNotificationsService, store,
                                           restoration, tasksService, transitionHandler, userService);
                screen = std::dynamic_pointer_cast<ListViewController>(assembly.build(
                    std::make_shared<InboxListModuleInput>(ListSettingsType::inbox, nullptr), ModulePresentationStyle::child));
            }
            ASSERT_TRUE(screen);
            shown.controller = screen;
            widgets = [screen = screen.get()] { return Shown{nullptr, screen->tableView(), screen->undoViewContainer(), screen->undoView()}; };
            break;
        }
        case Screen::search: {
            SearchAssembly assembly(listTracking, localNotificationsService, store,
                                    std::make_shared<SearchTrackingService>(productSink, usageSink), tasksService,
                                    transitionHandler, userService);
            auto screen = std::dynamic_pointer_cast<SearchViewController>(
                assembly.build(std::make_shared<SearchModuleInput>(), ModulePresentationStyle::child));
            ASSERT_TRUE(screen);
            shown.controller = screen;
            // With no banner and no undo view, bannerShown is false on this screen at all times.
            widgets = [screen = screen.get()] { return Shown{nullptr, screen->tableView, nullptr, nullptr}; };
            break;
        }
        case Screen::calendar: {
            CalendarAssembly assembly(std::make_shared<CalendarTrackingService>(productSink, usageSink), listTracking,
                                      localNotificationsService, store, tasksService, transitionHandler);
            auto screen = std::dynamic_pointer_cast<CalendarViewController>(
                assembly.build(std::make_shared<CalendarModuleInput>(), ModulePresentationStyle::present));
            ASSERT_TRUE(screen);
            shown.controller = screen;
            widgets = [screen = screen.get()] { return Shown{nullptr, screen->tableView, screen->undoViewContainer, screen->undoView}; };
            break;
        }
        }
        // The same scene that SetUp made foreground active hosts the window.
        window.show(shown.controller, QSize(720, 800), scene);
        QApplication::processEvents();
        // The screen makes its widgets when its view loads, that is once the window shows it.
        const Shown made = widgets();
        shown.table = made.table;
        shown.banner = made.banner;
        shown.undo = made.undo;
        // The query is the task's own title, so that the row is there to tick on this screen too.
        if (auto search = std::dynamic_pointer_cast<SearchViewController>(shown.controller))
            search->search(QStringLiteral("milk"));
        settle();
    }

    void close()
    {
        // The window lets go of the screen first, then shown drops the last reference held here.
        // TearDown calls this again after a test that closed the screen itself; the window is
        // empty then and the check skips it.
        if (window)
            window->setRootViewController(nullptr);
        window.reset();
        shown = {};
    }

    // Advances the virtual clock in small steps, letting store work land on the way.
    void advance(double seconds)
    {
        // Rounds to whole steps of 0.05 s: advance(0.1) makes int(2.5) = 2 steps. Without the
        // added 0.5, a quotient that comes out a hair under a whole number would lose a step.
        const int steps = int(seconds / 0.05 + 0.5);
        for (int i = 0; i < steps; ++i) {
            (*clock)->advance(0.05);
            // Settling after each step lets a timer that has just fired finish its store work, and
            // the screen react to it, before time moves on.
            settle();
        }
    }

    // Finds a row by its title among the visible cells, after a forced layout so that they match
    // the current data. Gives null when the table is gone or no visible row has the title. Tests
    // ask again after each change instead of keeping the pointer, since a table may replace its
    // cells.
    CheckCell *row(const QString &title) const
    {
        if (!shown.table)
            return nullptr;
        shown.table->layoutIfNeeded();
        for (auto *cell : shown.table->visibleCells())
            if (auto *check = dynamic_cast<CheckCell *>(cell); check && check->titleTextView->text() == title)
                return check;
        return nullptr;
    }

    void tapCheck()
    {
        CheckCell *cell = row(QStringLiteral("milk"));
        ASSERT_TRUE(cell) << "the row is on screen";
        // Fires the button's own action, so the whole path from the cell to the store is
        // exercised.
        cell->checkButton->sendActions(kit::ControlEvent::touchUpInside);
    }

    void tapUndo()
    {
        ASSERT_TRUE(shown.undo);
        shown.undo->cancelViewButton->sendActions(kit::ControlEvent::touchUpInside);
    }

    // Holds during the fades as well, since any alpha above 0 counts. A check for a vanished
    // banner therefore has to wait until the fade has ended.
    bool bannerShown() const { return shown.banner && !shown.banner->isHidden() && shown.banner->alpha() > 0; }
    // A task that no longer exists also reads as not done, so the deletion test asks readTask
    // directly.
    bool isDone() const { return readTask(taskId) && readTask(taskId)->isDone; }
    int completions() const { return tracking->completions; }

    std::shared_ptr<CountingTasksTracking> tracking = std::make_shared<CountingTasksTracking>();
    std::shared_ptr<review::ReviewRequestRecorder> reviews = std::make_shared<review::ReviewRequestRecorder>();
    std::shared_ptr<kit::WindowScene> scene;
    testsupport::ShownWindow window;
    Shown shown;
    QUuid listId;
    QUuid taskId;
};

TEST_P(TickRoad, ATickShowsAtOnceAndReachesTheStoreAfterTheDelay)
{
    open();
    tapCheck();
    EXPECT_TRUE(row(QStringLiteral("milk"))->checkButton->isSelected()) << "checked at once";
    advance(0.05);   // the banner fades in from the tap on
    EXPECT_EQ(bannerShown(), GetParam().hasBanner);
    // Now 0.05 + 0.1 = 0.15 s after the tap, still inside the delay; the next 0.1 s makes it 0.25
    // s and the write must have happened.
    advance(0.1);
    EXPECT_FALSE(isDone()) << "not before 0.2 s";
    advance(0.1);
    EXPECT_TRUE(isDone());
    EXPECT_EQ(completions(), 1);
    if (GetParam().hasBanner) {
        // Brings the time to 0.25 + 4.5 = 4.75 s, when the banner must still stand. Another 0.7 s
        // makes 5.45 s, which leaves room for the fade.
        advance(4.5);   // 5 s after the tick, then its fade
        EXPECT_TRUE(bannerShown());
        advance(0.7);
        EXPECT_FALSE(bannerShown());
    }
}

TEST_P(TickRoad, ASecondTapInsideTheDelayLeavesTheTaskAsItWas)
{
    open();
    tapCheck();
    advance(0.1);
    tapCheck();
    // The clock has not moved since the second tap, so the box and the banner must answer to the
    // tap itself.
    EXPECT_FALSE(row(QStringLiteral("milk"))->checkButton->isSelected());
    EXPECT_FALSE(bannerShown());
    // Runs well past 0.2 s, so a tick that was only hidden and not cancelled would show up in the
    // store.
    advance(1);
    EXPECT_FALSE(isDone());
    EXPECT_EQ(completions(), 0);
}

// The same button has two jobs. At 0.1 s nothing is written yet and undo only drops the waiting
// tick; after 1 s the task is stored as done and undo has to write it open again.
TEST_P(TickRoad, UndoTakesBackAWaitingTickAndReopensAWrittenOne)
{
    if (!GetParam().hasBanner)
        GTEST_SKIP() << "this screen offers no undo";
    open();
    tapCheck();
    advance(0.1);
    tapUndo();
    advance(1);
    EXPECT_FALSE(isDone()) << "the waiting tick was taken back";
    EXPECT_EQ(completions(), 0);
    EXPECT_FALSE(bannerShown());
    // Stops the test here if the row is missing, because the next line dereferences it.
    ASSERT_TRUE(row(QStringLiteral("milk")));
    EXPECT_FALSE(row(QStringLiteral("milk"))->checkButton->isSelected());

    tapCheck();
    advance(1);
    ASSERT_TRUE(isDone());
    tapUndo();
    advance(0.5);
    EXPECT_FALSE(isDone()) << "the written tick is reversed";
    EXPECT_FALSE(bannerShown());
}

TEST_P(TickRoad, ATickLandsWhenItsScreenClosesInsideTheDelay)
{
    open();
    // A weak pointer, so that the test does not itself keep the screen alive and spoil the last
    // check.
    std::weak_ptr<kit::ViewController> screen = shown.controller;
    tapCheck();
    advance(0.1);
    // Closes at 0.1 s, before the write is due. The tick must still reach the store and be
    // reported exactly once, without holding on to the screen.
    close();
    advance(0.5);
    EXPECT_TRUE(isDone());
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(screen.expired()) << "the waiting tick does not keep the screen";
}

TEST_P(TickRoad, ATaskDeletedInsideTheDelayIsNotReportedCompleted)
{
    open();
    // A known start value: a completion counted by mistake would turn the 2 into 3.
    foundation::UserDefaults::standard().set(QStringLiteral("completedTasks"), 2);
    tapCheck();
    advance(0.1);
    const auto context = store->persistentContainer()->newBackgroundContext();
    // The removal runs to its end before the clock moves on, so the tick comes due for a task that
    // is already gone.
    context->performAndWait([&] { store->removeTask(context, taskId); });
    advance(0.5);
    EXPECT_FALSE(readTask(taskId));
    EXPECT_EQ(completions(), 0);
    EXPECT_EQ(foundation::UserDefaults::standard().integer(QStringLiteral("completedTasks")), 2);
}

// The store cannot save the tick (the disk is full): the row is drawn open again, the banner
// goes, the user is told once, nothing counts it as a completion, and the next tick is saved.
TEST_P(TickRoad, ATickTheStoreCannotSaveIsShownOpenAgainAndTheNextOneIsSaved)
{
    const QString counted = QStringLiteral("completedTasks");
    // With 4 stored, the next counted completion makes five, the number at which the review is
    // asked for. A failed tick that was counted would thus show in both the count and the review
    // requests.
    foundation::UserDefaults::standard().set(counted, 4);
    open();
    // Captured by reference in the observer, and declared before the token so that it outlives it.
    int told = 0;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationName::storeProblemReported(), [&](const foundation::Notification &) { ++told; });
    objectstore::Error full;
    full.code = objectstore::ErrorCode::sqlite;
    full.description = QStringLiteral("database or disk is full");
    full.userInfo.insert(QStringLiteral("sqliteCode"), 13);
    // Armed once open has settled, so the save it hits is the tick's and not one from the setup.
    // It fails a single save; the second tap below goes through.
    store->persistentContainer()->persistentStore()->failNextSave(full);

    tapCheck();
    advance(0.5);
    EXPECT_FALSE(isDone());
    ASSERT_TRUE(row(QStringLiteral("milk")));
    EXPECT_FALSE(row(QStringLiteral("milk"))->checkButton->isSelected()) << "the box is unticked";
    EXPECT_FALSE(bannerShown()) << "no banner for a completion that is not stored";
    EXPECT_EQ(told, 1);
    // Makes 3 s since the tap, time enough for a late count or review request to appear before the
    // zeros are checked.
    advance(2.5);
    EXPECT_EQ(completions(), 0) << "no completion event";
    EXPECT_EQ(foundation::UserDefaults::standard().integer(counted), 4) << "not counted for the review";
    EXPECT_EQ(reviews->count(), 0u);

    tapCheck();
    advance(0.5);
    EXPECT_TRUE(isDone()) << "the next tick is saved";
    advance(2.5);
    EXPECT_EQ(completions(), 1);
    // Only the second tick counts: 4 + 1 = 5, or still 4 on Today.
    EXPECT_EQ(foundation::UserDefaults::standard().integer(counted), GetParam().counts ? 5 : 4);
    EXPECT_EQ(reviews->count(), GetParam().asksReview ? 1u : 0u);
}

// The undo of a written tick cannot be saved: the row stays done, as stored, and the banner is
// gone.
TEST_P(TickRoad, AnUndoTheStoreCannotSaveLeavesTheTaskDone)
{
    if (!GetParam().hasBanner)
        GTEST_SKIP() << "this screen offers no undo";
    open();
    tapCheck();
    // Long enough for the tick to be stored, short enough that the banner with its undo button is
    // still up.
    advance(1);
    ASSERT_TRUE(isDone());
    int told = 0;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationName::storeProblemReported(), [&](const foundation::Notification &) { ++told; });
    objectstore::Error ioError;
    ioError.code = objectstore::ErrorCode::sqlite;
    ioError.description = QStringLiteral("disk I/O error");
    ioError.userInfo.insert(QStringLiteral("sqliteCode"), 778);
    // Armed only after the tick is stored; set earlier, it would fail the tick and leave nothing
    // to undo.
    store->persistentContainer()->persistentStore()->failNextSave(ioError);
    tapUndo();
    advance(0.5);
    EXPECT_TRUE(isDone());
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(told, 1);
    // A missing row is accepted here; the box is checked only where the done task is still listed.
    if (CheckCell *done = row(QStringLiteral("milk")))
        EXPECT_TRUE(done->checkButton->isSelected()) << "shown done, as stored";
}

// Names each run after its screen. The test library needs these names to be unique and free of
// spaces, so a new table row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(EveryScreen, TickRoad, ::testing::ValuesIn(screenCases),
                         [](const ::testing::TestParamInfo<ScreenCase> &info) { return std::string(info.param.name); });

}  // namespace
