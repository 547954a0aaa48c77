/*
 * Gives module tests a real task store in a temporary folder, under fixed calendar settings and a
 * virtual clock that starts on 15 June 2026 at 8:00. Reminders go to a recording center instead of
 * the desktop. The helpers that seed tasks and lists settle before they return, so a test can read
 * tasks or pending reminders right away.
 */
#include "ListStoreTest.h"

#include "LocalDate.h"
#include "NoTasksTracking.h"
#include "QueueDrain.h"
#include "TaskRecords.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "platform/usernotifications/CalendarNotificationTrigger.h"
#include "store/model/List.h"

namespace moduletest {

void ListStoreTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    // In place before the clock, whose start is given as a local date.
    calendar = std::make_unique<ScopedCalendarSettings>(QStringLiteral("Europe/Berlin"), QStringLiteral("en_US"));
    clock = std::make_unique<dispatch::ScopedVirtualClock>();
    (*clock)->setNow(local(2026, 6, 15, 8, 0));
    foundation::setPrintSink([](const QString &) {});
    // Values left in the user defaults by an earlier test would otherwise carry over.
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
    // Draining needs the store, the center and the clock, so it comes before any of them is
    // released.
    settle();
    // A recorded step's input holds the screen that asked for it, whose router holds the handler.
    transitionHandler->transitions.clear();
    tasksService.reset();
    store.reset();
    foundation::setPrintSink(nullptr);
    // Released in the reverse of the order in SetUp, the clock before the calendar settings.
    clock.reset();
    calendar.reset();
}

void ListStoreTest::settle()
{
    QueueDrain::run(store.get(), center.get(), clock.get(), 6);
}

foundation::Date ListStoreTest::local(int y, int mo, int d, int h, int mi, int s) const
{
    return localDate(y, mo, d, h, mi, s);
}

QUuid ListStoreTest::addTask(const testsupport::TaskSeed &seed)
{
    const QUuid id = testsupport::seedTask(*store, seed);
    settle();
    return id;
}

QUuid ListStoreTest::addList(const QString &name, bool hideCompleted, qint16 sort, bool ascending)
{
    std::shared_ptr<List> created;
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    // The block finishes before this call returns, so capturing the arguments by reference is
    // fine.
    ctx->performAndWait([&] {
        store->createList(ctx, name, hideCompleted, false, sort, ascending, [&](std::shared_ptr<List> list) { created = list; });
    });
    settle();
    // Does not stop the test: the caller then gets a null id.
    EXPECT_TRUE(created);
    return created ? created->listId() : QUuid();
}

std::optional<StoredTask> ListStoreTest::readTask(const QUuid &taskId) const
{
    return TaskRecords::read(*store, taskId);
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
    // Goes straight to the center under the task's id, which is what pendingIdentifiers then
    // returns.
    center->add(usernotifications::NotificationRequest{foundation::uuidString(taskId),
                                                       LocalNotificationsService::makeContent(QStringLiteral("t"), QString()),
                                                       LocalNotificationsService::makeTrigger(date)});
    // Without the wait, a read right after this call could miss the request.
    center->waitUntilIdle();
}

}  // namespace moduletest
