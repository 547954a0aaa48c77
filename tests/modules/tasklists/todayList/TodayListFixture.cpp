/*
 * Runs the Today screen over a store on disk, with virtual time and recorded reminders,
 * transitions and analytics. SetUp clears shared state, creates the store and hands it with the
 * services to the assembly; openScreen() then builds the controller and puts it in a window. Rows,
 * cells and taps go through that controller, so they need openScreen() first. Changes reach the
 * screen through queues, which deliver() drains at the current time and advance() drains while
 * time moves.
 */
#include "TodayListFixture.h"

#include "shell/core/StateRestorationService.h"
#include "shell/core/TrackingTestSupport.h"
#include "shell/core/tracking/AdjustTrackingService.h"
#include "shell/core/tracking/AmplitudeTrackingService.h"
#include "shell/core/tracking/FirebaseTrackingService.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "shell/core/tracking/TasksTrackingService.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/UsageAnalyticsClient.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/dispatch/SerialQueue.h"
#include "store/model/ListSettings.h"
#include "store/services/ListSettingsService.h"
#include "store/services/LocalNotificationsService.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"
#include "store/services/TasksService.h"
#include "store/services/UserService.h"
#include "ui/InterfaceKitNibs.h"

namespace todaytest {

// Keeps the id and date as they are at the time of the call, so later edits to the task do not
// alter the record. The base class was constructed with a null reminder service and is not called.
void RecordingStore::scheduleNotification(const std::shared_ptr<Task> &task)
{
    std::lock_guard lock(mutex_);
    scheduled_.push_back({task->taskId(), task->localNotificationDate()});
}

// Batches are flattened: removing {a, b} and then {c} reads back as a, b, c.
void RecordingStore::removePendingNotifications(const QList<QUuid> &taskIds)
{
    std::lock_guard lock(mutex_);
    for (const auto &id : taskIds)
        removed_.push_back(id);
}

std::vector<RecordingStore::Scheduled> RecordingStore::scheduled() const
{
    // Returns a copy made under the lock, so the caller can walk it while the store goes on
    // recording.
    std::lock_guard lock(mutex_);
    return scheduled_;
}

std::vector<QUuid> RecordingStore::removed() const
{
    std::lock_guard lock(mutex_);
    return removed_;
}

void TodayListTest::SetUp()
{
    analytics::ProductAnalyticsClient::instance().resetForTesting();
    analytics::UsageAnalyticsClient::instance().configure();
    // Comes after the two client calls, so whatever they record is gone before the test starts.
    sink->clear();
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    calendar = std::make_unique<ScopedCalendarSettings>(QStringLiteral("Europe/Berlin"), QStringLiteral("en_US"));
    clock = std::make_unique<dispatch::ScopedVirtualClock>();
    setNow(local(2026, 6, 15, 8, 0));
    for (const char *key : {"restoration", "completedTasks", "userInterfaceStyle"})
        foundation::UserDefaults::standard().removeObject(QString::fromLatin1(key));
    registerInterfaceKitNibs();
    center = std::make_shared<usernotifications::RecordingNotificationCenter>();
    // Reminder calls on the store end in its own records. The notification centre above serves
    // only the LocalNotificationsService given to the assembly.
    store = std::make_shared<RecordingStore>(dir->path());
    ASSERT_TRUE(store->persistentContainer()->isLoaded());
    transitions = std::make_shared<RecordingTransitionHandler>();
    auto adjust = std::make_shared<AdjustTrackingService>();
    auto amplitude = std::make_shared<AmplitudeTrackingService>();
    auto firebase = std::make_shared<FirebaseTrackingService>();
    auto tasksTracking = std::make_shared<TasksTrackingService>(adjust, amplitude, firebase);
    assembly = std::make_shared<TodayListAssembly>(
        std::make_shared<ListSettingsService>(store), std::make_shared<ListTrackingService>(adjust, amplitude, firebase),
        std::make_shared<LocalNotificationsService>(center), store, std::make_shared<StateRestorationService>(), std::make_shared<TasksService>(store, tasksTracking),
        transitions, std::make_shared<UserService>());
}

void TodayListTest::TearDown()
{
    // Pending work lands while the screen is still there to receive it. The window lets go of the
    // controller before the fixture does, and the second deliver() handles what closing the screen
    // queued. Both calls dereference the clock, so they precede its reset.
    deliver();
    if (window)
        window->setRootViewController(nullptr);
    window.reset();
    screen.reset();
    deliver();
    assembly.reset();
    store.reset();
    clock.reset();
    calendar.reset();
    analytics::ProductAnalyticsClient::instance().resetForTesting();
    analytics::UsageAnalyticsClient::instance().resetForTesting();
}

foundation::Date TodayListTest::local(int y, int mo, int d, int h, int mi, int s) const
{
    const auto date = AppCalendar::current().date(y, mo, d, h, mi, s);
    EXPECT_TRUE(date.has_value());
    return date.value_or(foundation::Date{});
}

void TodayListTest::deliver()
{
    // Repeated because work finished on one queue can start work on another: a save may report to
    // the main queue, whose handler writes again.
    for (int i = 0; i < 4; ++i) {
        if (store && store->persistentContainer()->persistentStore())
            store->persistentContainer()->persistentStore()->writerQueue().sync([] {});
        if (center)
            center->waitUntilIdle();
        (*clock)->runPending();
    }
}

void TodayListTest::advance(double seconds)
{
    // In small steps, so store work started by a timer lands before the next timer runs.
    const int steps = int(seconds / 0.05 + 0.5);
    // The added 0.5 rounds to the nearest step: 0.5 seconds gives 10 steps, and 0.6 gives 12 even
    // if the division lands just under 12. A time such as 0.02 gives no step and so no delivery
    // either.
    for (int i = 0; i < steps; ++i) {
        (*clock)->advance(0.05);
        deliver();
    }
}

QUuid TodayListTest::addTask(const TaskSeed &seed)
{
    const QUuid id = testsupport::seedTask(*store, seed);
    // Lets the change report reach a screen that is already open.
    deliver();
    return id;
}

std::optional<StoredTask> TodayListTest::readTask(const QUuid &id)
{
    std::optional<StoredTask> out;
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("taskId")) == id;
        const auto found = ctx->fetchAs<Task>(request);
        if (found.empty())
            return;
        const auto &t = *found.front();
        // Filled by position, so the order must match the members of StoredTask. The three
        // optional dates stand side by side, and swapping two of them would still compile.
        out = StoredTask{t.isDone(), t.reminderDate(), t.localNotificationDate(), t.hideDate(), t.repeatPeriod(),
                         t.repeatRule() != nullptr, t.todayDisplayOrderDate()};
    });
    return out;
}

QUuid TodayListTest::taskIdNamed(const QString &name)
{
    QUuid id;
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("name")) == name;
        // With several tasks of this name the last one fetched wins; with none the id stays null.
        for (const auto &t : ctx->fetchAs<Task>(request))
            id = t->taskId();
    });
    return id;
}

int TodayListTest::countOf(const QString &entity)
{
    int n = 0;
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    // A failed count gives -1, which a test can tell from 0 for an entity without rows.
    ctx->performAndWait([&] { n = int(ctx->count(objectstore::FetchRequest(entity)).value_or(-1)); });
    return n;
}

void TodayListTest::addTodaySettings(SortType sort, bool ascending)
{
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        store->createListSettings(ctx, QStringLiteral("p0color0"), QStringLiteral("sun"), false, ListSettingsType::today,
                                  false, sort, ascending);
    });
    deliver();
}

void TodayListTest::openScreen(std::shared_ptr<TodayListViewControllerDelegate> owner)
{
    // The input holds its delegate weakly, so the caller has to keep the owner alive for as long
    // as the screen should reach it.
    auto input = std::make_shared<TodayListModuleInput>(ListSettingsType::today, owner);
    screen = std::dynamic_pointer_cast<TodayListViewController>(assembly->build(input, ModulePresentationStyle::child));
    ASSERT_TRUE(screen);
    window.show(screen, QSize(720, 640));
    deliver();
}

QStringList TodayListTest::rows(int section)
{
    QStringList names;
    const int n = screen->numberOfRowsInSection(*screen->tableView(), section);
    // The controller's row count is compared with the table's own, which exposes a table that
    // missed an insertion or removal.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(section), n) << "table and controllers disagree";
    for (int row = 0; row < n; ++row)
        names << screen->fetchTask({section, row})->name().value_or(QString());
    return names;
}

CheckCell *TodayListTest::cell(int section, int row)
{
    // Layout and an unanimated scroll come first, so the row is in view when its cell is asked
    // for. The result is null if the cell is not a CheckCell.
    screen->tableView()->layoutIfNeeded();
    screen->tableView()->scrollToRow({section, row}, kit::TableView::ScrollPosition::middle, false);
    return dynamic_cast<CheckCell *>(screen->tableView()->cellForRow({section, row}));
}

void TodayListTest::tapCheck(int section, int row)
{
    CheckCell *c = cell(section, row);
    ASSERT_NE(c, nullptr);
    // Fires the button's handlers directly and does not move time; the test calls deliver() or
    // advance() to see the outcome.
    c->checkButton->sendActions(kit::ControlEvent::touchUpInside);
}

QStringList TodayListTest::sent() const
{
    QStringList out;
    // In a const method the sink is const too, and the cast gives access to its records.
    // Configuration entries are skipped, so counts cover events alone.
    for (const auto &r : const_cast<analytics::ScopedRecordingSink &>(sink)->records())
        if (r.kind != analytics::EventRecord::Kind::configuration)
            out << describe(r);
    return out;
}

}  // namespace todaytest
