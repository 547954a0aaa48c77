/*
 * Gives each test a store in its own temporary folder, with Berlin time, a virtual clock and a
 * captured console, and records notification requests instead of scheduling them. Helpers that add
 * data write through background contexts and then call deliver(), so the data is saved and
 * announced when they return. Helpers that read use a fresh context and copy plain values out of
 * it, so a test can keep the results after the context is gone.
 */
#include "StoreOperationsFixture.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/dispatch/SerialQueue.h"
#include "store/services/GroupDataManager.h"
#include "store/model/List.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"
#include "store/model/UserDefaultsKeys.h"

#include <algorithm>

namespace storeops {

// Copies the values at the time of the call, so later edits to the task do not change the record.
void RecordingStore::scheduleNotification(const std::shared_ptr<Task> &task)
{
    std::lock_guard lock(mutex_);
    scheduled_.push_back({task->taskId(), task->name(), task->localNotificationDate()});
}

// Each call is one entry, so a test can tell one batch of ids from several separate removals.
void RecordingStore::removePendingNotifications(const QList<QUuid> &taskIds)
{
    std::lock_guard lock(mutex_);
    removals_.push_back(taskIds);
}

// Returns a copy made under the lock, so a test can walk through it while another thread adds
// records.
std::vector<RecordingStore::Scheduled> RecordingStore::scheduled() const
{
    std::lock_guard lock(mutex_);
    return scheduled_;
}

std::vector<QList<QUuid>> RecordingStore::removals() const
{
    std::lock_guard lock(mutex_);
    return removals_;
}

void RecordingStore::clearRecords()
{
    std::lock_guard lock(mutex_);
    scheduled_.clear();
    removals_.clear();
}

// The order matters: local() needs the calendar and setNow() needs the clock, so both exist before
// the time is set. Old settings are removed before the store is created, so that it cannot pick
// them up.
void StoreOperationsTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    calendar = std::make_unique<ScopedCalendarSettings>(QStringLiteral("Europe/Berlin"), QStringLiteral("en_US"));
    clock = std::make_unique<dispatch::ScopedVirtualClock>();
    setNow(local(2026, 6, 15, 8, 0));
    console_ = std::make_unique<ConsoleCapture>();
    auto &defaults = foundation::UserDefaults::standard();
    for (const char *key : {UserDefaultsKeys::homeViewType, UserDefaultsKeys::userInterfaceStyle,
                            UserDefaultsKeys::hideCompletedTasks, UserDefaultsKeys::showOverdueTasks})
        defaults.removeObject(QString::fromLatin1(key));
    if (auto group = GroupDataManager::shared().sharedDefaults())
        group->removeObject(QString::fromLatin1(GroupDataManager::taskIdsKey));
    store = std::make_shared<RecordingStore>(dir->path());
    ASSERT_TRUE(store->persistentContainer()->isLoaded());
}

// Queued work runs first, while everything it may use is still alive. The rest goes in reverse
// order of creation, and the temporary folder outlives the store that has files in it.
void StoreOperationsTest::TearDown()
{
    deliver();
    store.reset();
    console_.reset();
    clock.reset();
    calendar.reset();
}

void StoreOperationsTest::deliver()
{
    // The empty block waits for all writes queued before it. It comes before the main queue's turn
    // because finished writes post their callbacks there; the other way round, those would be left
    // waiting. Writes started by the callbacks themselves need another deliver().
    if (store && store->persistentContainer()->persistentStore())
        store->persistentContainer()->persistentStore()->writerQueue().sync([] {});
    if (clock)
        (*clock)->runPending();
}

objectstore::ContextPtr StoreOperationsTest::view() const
{
    return store->persistentContainer()->viewContext();
}

objectstore::ContextPtr StoreOperationsTest::background() const
{
    return store->persistentContainer()->newBackgroundContext();
}

// A time the calendar cannot build fails the test but still returns a default date, so the test
// runs on. In June Berlin is two hours ahead of UTC, so 08:00 here is 06:00 UTC.
foundation::Date StoreOperationsTest::local(int y, int mo, int d, int h, int mi, int s) const
{
    const auto date = AppCalendar::current().date(y, mo, d, h, mi, s);
    EXPECT_TRUE(date.has_value());
    return date.value_or(foundation::Date{});
}

QUuid StoreOperationsTest::addTask(const TaskSeed &seed)
{
    const QUuid id = testsupport::seedTask(*store, seed);
    deliver();
    return id;
}

// Returns a null id after a recorded failure if no list was created.
QUuid StoreOperationsTest::addList(const std::optional<QString> &name)
{
    std::shared_ptr<List> created;
    const auto ctx = background();
    ctx->performAndWait([&] {
        store->createList(ctx, name, false, false, 0, true, [&](std::shared_ptr<List> list) { created = list; });
    });
    deliver();
    EXPECT_TRUE(created);
    return created ? created->listId() : QUuid();
}

namespace {

// Must run inside the block of the task's own context, because it also follows the links to the
// repeat rule and the list. Where a link is missing, the matching field keeps its default.
TaskRecord recordOf(const Task &task)
{
    TaskRecord r;
    r.taskId = task.taskId();
    r.name = task.name();
    r.note = task.note();
    r.priority = task.priority();
    r.isDone = task.isDone();
    r.completedDate = task.completedDate();
    r.reminderDate = task.reminderDate();
    r.localNotificationDate = task.localNotificationDate();
    r.hideDate = task.hideDate();
    r.repeatPeriod = task.repeatPeriod();
    if (const auto rule = task.repeatRule())
        r.rule = RepeatRuleModel::fromStored(rule->frequency(), rule->interval(), rule->weekdaysStr());
    if (const auto list = task.list())
        r.listId = list->listId();
    r.createdDate = task.createdDate();
    r.displayOrderDate = task.displayOrderDate();
    r.todayDisplayOrderDate = task.todayDisplayOrderDate();
    return r;
}

}  // namespace

// No value means that no saved task has this id.
std::optional<TaskRecord> StoreOperationsTest::readTask(const QUuid &taskId) const
{
    std::optional<TaskRecord> record;
    const auto ctx = background();
    ctx->performAndWait([&] {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("taskId")) == taskId;
        const auto found = ctx->fetchAs<Task>(request);
        if (!found.empty())
            record = recordOf(*found.front());
    });
    return record;
}

std::vector<TaskRecord> StoreOperationsTest::allTasks() const
{
    std::vector<TaskRecord> records;
    const auto ctx = background();
    ctx->performAndWait([&] {
        auto request = Task::fetchRequest();
        request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("createdDate"))};
        for (const auto &t : ctx->fetchAs<Task>(request))
            records.push_back(recordOf(*t));
    });
    return records;
}

// Returns -1 when the count fails, which keeps a failure apart from an entity with no rows.
qint64 StoreOperationsTest::count(const QString &entity) const
{
    qint64 n = -1;
    const auto ctx = background();
    ctx->performAndWait([&] { n = ctx->count(objectstore::FetchRequest(entity)).value_or(-1); });
    return n;
}

// Taking the lines empties the console, so a second call returns just what was printed in between.
QStringList StoreOperationsTest::takeLines()
{
    // A record's description comes as one printed text; a line each here.
    QStringList out;
    for (const QString &printed : console_->take())
        out << printed.split(QLatin1Char('\n'));
    return out;
}

// Keeps the lines that are not part of a record's description. It goes through takeLines(), so the
// description lines it drops cannot be fetched afterwards.
QStringList StoreOperationsTest::takeHeaders()
{
    // Description lines are indented; each description opens with its entity's name.
    QStringList headers;
    for (const QString &line : takeLines()) {
        if (line.startsWith(QLatin1Char(' ')) || line == QLatin1String("Task:") || line == QLatin1String("List:")
            || line == QLatin1String("ListSettings:"))
            continue;
        headers << line;
    }
    return headers;
}

}  // namespace storeops
