// The store's reminder calls as the notification service receives them.
#include "StoreOperationsFixture.h"

#include "platform/foundation/Strings.h"
#include "platform/foundation/Uuid.h"
#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/model/List.h"
#include "store/model/Task.h"

using namespace storeops;

namespace {

// Records schedule calls itself and leaves removals to a recording centre, since the store takes
// those directly to the notification centre. Tests therefore look in two places: takeCalls() for
// what was scheduled and pendingRemovals() for what was taken back.
class RecordingNotificationsService : public ILocalNotificationsService {
public:
    struct Call {
        QString identifier, title, body;
        foundation::Date date;
    };

    std::shared_ptr<usernotifications::IUserNotificationCenter> notificationCenter() const override { return center; }
    void registerCategories() override {}
    // Grants permission at once on the calling thread, so that the question of authorisation does
    // not hold up or drop a reminder in these tests.
    void checkAuthorization(std::function<void(bool)> completion) override { completion(true); }
    void scheduleNotification(const QString &identifier, const QString &title, const QString &body,
                              foundation::Date date) override
    {
        // Calls can come from a context's queue while the test's thread reads them, so both sides
        // take the lock.
        std::lock_guard lock(mutex);
        calls.push_back({identifier, title, body, date});
    }
    void rescheduleNotification(const usernotifications::NotificationRequest &, foundation::Date) override {}

    // Hands over the calls and leaves the list empty, so each check sees just what was scheduled
    // since the one before.
    std::vector<Call> takeCalls()
    {
        std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }

    std::shared_ptr<usernotifications::RecordingNotificationCenter> center =
        std::make_shared<usernotifications::RecordingNotificationCenter>();
    std::mutex mutex;
    std::vector<Call> calls;
};

}  // namespace

class ReminderWiringTest : public StoreOperationsTest {
protected:
    void SetUp() override
    {
        StoreOperationsTest::SetUp();
        notifications = std::make_shared<RecordingNotificationsService>();
        // The real reminder path: only the recording store of the fixture is replaced.
        store.reset();
        // Opens the directory that the fixture's store was using, which is why that store is let
        // go first. From here on, tests must go through real, as store is null.
        real = std::make_shared<CoreDataService>(notifications, dir->path());
    }
    void TearDown() override
    {
        // Must go before the base class tears down, as it still uses the directory and the clock
        // that belong to the base.
        real.reset();
        StoreOperationsTest::TearDown();
    }
    // Waits for the context's block, so the recorded call can be read as soon as this returns.
    void schedule(const QUuid &id)
    {
        const auto ctx = real->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] { real->scheduleNotificationForTaskId(ctx, id); });
    }
    QUuid add(const TaskSeed &seed)
    {
        QUuid id = QUuid::createUuid();
        const auto ctx = real->persistentContainer()->newBackgroundContext();
        // Seeds and saves in one block on the context's queue. The task is in the store when the
        // id is returned, so another context can find it.
        ctx->performAndWait([&] {
            auto task = testsupport::seed(ctx, seed, id);
            // An empty seed name stands for no name. It is set to null here because the store
            // treats a missing name as its own case.
            if (seed.name.isEmpty())
                task->setName(std::nullopt);   // a task without a name
            real->saveContext(ctx);
        });
        return id;
    }

    std::shared_ptr<RecordingNotificationsService> notifications;
    std::shared_ptr<CoreDataService> real;
};

TEST_F(ReminderWiringTest, RequestCarriesIdListNameAndTime)
{
    const QUuid id = add({.name = QStringLiteral("Buy milk"), .reminder = local(2026, 6, 15, 18, 0)});
    schedule(id);
    auto calls = notifications->takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].identifier, foundation::uuidString(id));
    EXPECT_EQ(calls[0].title, foundation::localized(QStringLiteral("kInbox")));
    EXPECT_EQ(calls[0].body, QStringLiteral("Buy milk"));
    EXPECT_EQ(calls[0].date, local(2026, 6, 15, 18, 0));

    std::shared_ptr<List> named, unnamed;
    const auto ctx = real->persistentContainer()->newBackgroundContext();
    // The lists are handed over through callbacks inside the block; performAndWait makes sure both
    // are set before their ids are used below.
    ctx->performAndWait([&] {
        real->createList(ctx, QStringLiteral("Groceries"), false, false, 0, true, [&](auto l) { named = l; });
        real->createList(ctx, std::nullopt, false, false, 0, true, [&](auto l) { unnamed = l; });
    });
    // The title is looked up when the reminder is scheduled, so the task has to be scheduled again
    // after each move for the new list to show.
    real->moveTask(id, named->listId());
    schedule(id);
    real->moveTask(id, unnamed->listId());
    schedule(id);
    calls = notifications->takeCalls();
    // The first call was already taken out above, so these are the two made after the moves.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].title, QStringLiteral("Groceries"));
    // A list that exists but has no name gives the Inbox title.
    EXPECT_EQ(calls[1].title, foundation::localized(QStringLiteral("kInbox")));
}

TEST_F(ReminderWiringTest, NoReminderTimeRemovesAndNoNameSchedulesNothing)
{
    // Seeded without a reminder time, so scheduling it turns into a removal by its id.
    const QUuid cleared = add({.name = QStringLiteral("x")});
    schedule(cleared);
    EXPECT_TRUE(notifications->takeCalls().empty());
    EXPECT_EQ(notifications->center->pendingRemovals(), QList<QStringList>{{foundation::uuidString(cleared)}});

    const QUuid nameless = add({.name = QString(), .reminder = local(2026, 6, 15, 18, 0)});
    schedule(nameless);
    EXPECT_TRUE(notifications->takeCalls().empty());
    // Still the one removal from the first task: a nameless task neither schedules nor removes.
    EXPECT_EQ(notifications->center->pendingRemovals().size(), 1) << "its old request stays";

    real->removePendingNotifications({});
    EXPECT_EQ(notifications->center->pendingRemovals().size(), 2) << "one call, also for no ids";
}

TEST_F(ReminderWiringTest, CompletionMovesTheReminderToTheNextOccurrence)
{
    // The reminder lies 15 minutes before the due time, and that distance must survive the move to
    // the next day.
    const QUuid id = add({.name = QStringLiteral("Stretch"), .due = local(2026, 6, 15, 9, 0),
                          .reminder = local(2026, 6, 15, 8, 45), .period = QStringLiteral("kDaily")});
    const auto ctx = real->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] { real->setDone(ctx, id, true); });
    // The completed task's own request is taken back, so it cannot fire for something already
    // done.
    EXPECT_EQ(notifications->center->pendingRemovals(), QList<QStringList>{{foundation::uuidString(id)}});
    const auto calls = notifications->takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The next occurrence is a separate task with an id of its own, and the new request is filed
    // under that id.
    EXPECT_NE(calls[0].identifier, foundation::uuidString(id));
    EXPECT_EQ(calls[0].body, QStringLiteral("Stretch"));
    // One day on for "kDaily", from 15 to 16 June, with 08:45 unchanged.
    EXPECT_EQ(calls[0].date, local(2026, 6, 16, 8, 45));
}

// The pending reminders are rebuilt from the store at every start: each open, named task whose
// reminder time is still to come gets its request again, so a lost or damaged file of pending
// reminders loses none.
TEST_F(ReminderWiringTest, RemindersOfOpenTasksComeBackFromTheStoreAtTheNextStart)
{
    // Three of the tasks here must not come back: one whose time has passed, one without a
    // reminder and one that is done although its time is still ahead.
    const QUuid open = add({.name = QStringLiteral("Call Anna"), .reminder = local(2026, 6, 15, 18, 0)});
    add({.name = QStringLiteral("Passed"), .reminder = local(2026, 6, 15, 7, 0)});
    add({.name = QStringLiteral("No reminder")});
    const QUuid done = add({.name = QStringLiteral("Done"), .reminder = local(2026, 6, 16, 9, 0)});
    const auto ctx = real->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] { real->setDone(ctx, done, true); });
    // Due after the next start but before its rebuild runs: still rebuilt.
    const QUuid meanwhile = add({.name = QStringLiteral("Meanwhile"),
                                 .reminder = dispatch::now().addingTimeInterval(CoreDataService::remindersReturnDelay / 2)});
    deliver();
    // Drops what completing the task and the earlier steps recorded, so that the checks below
    // count calls of the next start alone.
    notifications->takeCalls();

    // A second service on the same directory plays the part of the next start; what it knows of
    // the tasks comes from the saved store.
    real = std::make_shared<CoreDataService>(notifications, dir->path());
    // Called for its effect, not its result: this is the step that sets the start going.
    real->persistentContainer();
    (*clock)->runPending();
    // Running what is already due brings nothing, because the rebuild waits for
    // remindersReturnDelay.
    EXPECT_TRUE(notifications->takeCalls().empty()) << "not before the first frame";
    (*clock)->advance(CoreDataService::remindersReturnDelay);
    auto calls = notifications->takeCalls();
    // The order of the rebuilt requests is not part of the contract, so they are sorted by time
    // before being compared by position.
    std::sort(calls.begin(), calls.end(), [](const auto &a, const auto &b) { return a.date < b.date; });
    ASSERT_EQ(calls.size(), 2u);
    // Its time was half the delay after the start and has gone by when the rebuild runs. It still
    // comes back, so the cut-off is not the moment of the rebuild; otherwise a reminder falling in
    // that gap would be lost.
    EXPECT_EQ(calls[0].identifier, foundation::uuidString(meanwhile));
    EXPECT_EQ(calls[1].identifier, foundation::uuidString(open));
    EXPECT_EQ(calls[1].body, QStringLiteral("Call Anna"));
    EXPECT_EQ(calls[1].date, local(2026, 6, 15, 18, 0));
}
