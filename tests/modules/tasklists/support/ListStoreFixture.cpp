/*
 * Builds a throwaway store with its reminder and task services for one test, then drains and
 * dismantles them. SetUp works in dependency order, from calendar and clock to the services on
 * top. The helpers that add data write on a new background context and call settle() before
 * returning, so queued follow-up work gets its turn before the test goes on; readTask() fetches on
 * a context of its own.
 */
#include "ListStoreFixture.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/usernotifications/CalendarNotificationTrigger.h"
#include "store/List.h"
#include "store/RepeatRule.h"
#include "store/Task.h"

namespace liststest {

void ListStoreTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    // local() reads AppCalendar::current(), so the calendar is set before the clock gets its start
    // time: 8:00 in Berlin on that June day is 6:00 UTC.
    calendar = std::make_unique<ScopedCalendarSettings>(QStringLiteral("Europe/Berlin"), QStringLiteral("en_US"));
    clock = std::make_unique<dispatch::ScopedVirtualClock>();
    (*clock)->setNow(local(2026, 6, 15, 8, 0));
    foundation::setPrintSink([](const QString &) {});
    // The standard defaults outlive a single test, so leftovers would carry over into this one.
    for (const QString &key : {QStringLiteral("completedTasks"), QStringLiteral("restoration")})
        foundation::UserDefaults::standard().removeObject(key);
    center = std::make_shared<usernotifications::RecordingNotificationCenter>();
    localNotificationsService = std::make_shared<LocalNotificationsService>(center);
    store = std::make_shared<CoreDataService>(localNotificationsService, dir->path());
    ASSERT_TRUE(store->persistentContainer()->isLoaded());
    tasksService = std::make_shared<TasksService>(store, std::make_shared<NoTasksTracking>());
}

void ListStoreTest::TearDown()
{
    // Queued work finishes while the store it uses still exists. Clock and calendar go last, so
    // the store is released under the test's own time.
    settle();
    tasksService.reset();
    store.reset();
    foundation::setPrintSink(nullptr);
    clock.reset();
    calendar.reset();
}

void ListStoreTest::settle()
{
    // One pass may leave new work behind: a finished write can post to the main queue, and that
    // callback can write again. Six passes follow such a chain. The null checks matter because
    // gtest runs TearDown even after an ASSERT has ended SetUp early.
    for (int round = 0; round < 6; ++round) {
        // An empty block run with sync on a serial queue returns once the blocks queued before it
        // are done.
        if (store && store->persistentContainer()->persistentStore())
            store->persistentContainer()->persistentStore()->writerQueue().sync([] {});
        if (center)
            center->waitUntilIdle();
        if (clock)
            (*clock)->runPending();
    }
}

foundation::Date ListStoreTest::local(int y, int mo, int d, int h, int mi, int s) const
{
    const auto date = AppCalendar::current().date(y, mo, d, h, mi, s);
    // gtest's ASSERT macros cannot be used in a function that returns a value, so a date the
    // calendar cannot make fails the test and yields a default Date.
    EXPECT_TRUE(date.has_value());
    return date.value_or(foundation::Date{});
}

QUuid ListStoreTest::addTask(const TaskFields &fields)
{
    const QUuid id = QUuid::createUuid();
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto task = ctx->insert<Task>();
        // One instant serves all the dates. Tasks added at the same virtual time tie on both order
        // dates unless displayOrder is given.
        const auto now = dispatch::now();
        task->setTaskId(id);
        task->setName(fields.name);
        task->setNote(fields.note);
        task->setPriority(fields.priority);
        task->setIsDone(fields.isDone);
        if (fields.isDone)
            task->setCompletedDate(now);
        task->setCreatedDate(now);
        task->setSyncDate(now);
        task->setDisplayOrderDate(fields.displayOrder.value_or(now));
        task->setTodayDisplayOrderDate(fields.displayOrder.value_or(now));
        task->setReminderDate(fields.due);
        task->setLocalNotificationDate(fields.reminder);
        task->setRepeatPeriod(fields.period);
        if (fields.rule) {
            auto rule = ctx->insert<RepeatRule>();
            rule->setSyncDate(now);
            rule->setFrequency(fields.rule->frequency);
            rule->setInterval(fields.rule->interval);
            rule->setWeekdaysStr(fields.rule->weekdaysStr());
            task->setRepeatRule(rule);
        }
        if (fields.listId) {
            auto request = List::fetchRequest();
            request.predicate = objectstore::Key(QStringLiteral("listId")) == *fields.listId;
            // Fetched in the task's own context so the two can be linked. An unknown id fails the
            // test, yet the task is still saved, without a list.
            const auto lists = ctx->fetchAs<List>(request);
            EXPECT_EQ(lists.size(), 1u);
            if (!lists.empty())
                task->setList(lists.front());
        }
        EXPECT_TRUE(ctx->save());
    });
    settle();
    return id;
}

QUuid ListStoreTest::addList(const QString &name, bool hideCompleted, qint16 sort, bool ascending)
{
    std::shared_ptr<List> created;
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        // The callback fills a local by reference, which is read only after settle(), so a late
        // callback still counts.
        store->createList(ctx, name, hideCompleted, false, sort, ascending, [&](std::shared_ptr<List> list) { created = list; });
    });
    settle();
    EXPECT_TRUE(created);
    return created ? created->listId() : QUuid();
}

std::optional<StoredTask> ListStoreTest::readTask(const QUuid &taskId) const
{
    std::optional<StoredTask> record;
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("taskId")) == taskId;
        const auto found = ctx->fetchAs<Task>(request);
        if (found.empty())
            return;
        const auto &task = *found.front();
        // Values are copied out, so the result does not depend on the context. An unknown id
        // leaves the optional empty.
        StoredTask r;
        r.name = task.name();
        r.note = task.note();
        r.priority = task.priority();
        r.isDone = task.isDone();
        r.reminderDate = task.reminderDate();
        r.localNotificationDate = task.localNotificationDate();
        r.repeatPeriod = task.repeatPeriod();
        if (const auto rule = task.repeatRule())
            r.rule = RepeatRuleModel::fromStored(rule->frequency(), rule->interval(), rule->weekdaysStr());
        if (const auto list = task.list())
            r.listId = list->listId();
        r.displayOrderDate = task.displayOrderDate();
        record = r;
    });
    return record;
}

QStringList ListStoreTest::pendingIdentifiers() const
{
    QStringList ids;
    for (const auto &request : center->pendingNotificationRequests())
        ids << request.identifier;
    return ids;
}

void ListStoreTest::addPendingReminder(const QUuid &taskId, foundation::Date date)
{
    // The identifier is the task's id as text, the form to look for in pendingIdentifiers().
    center->add(usernotifications::NotificationRequest{foundation::uuidString(taskId),
                                                       LocalNotificationsService::makeContent(QStringLiteral("t"), QString()),
                                                       LocalNotificationsService::makeTrigger(date)});
    center->waitUntilIdle();
}

}  // namespace liststest
