/*
 * Feeds made-up notification responses to AppDelegate and checks what they leave in the task
 * store, in the notification centre's requests, on the icon badge and on the console. Most tests
 * go through answer(), which calls the delegate directly and settles pending work, so the stored
 * date and the pending request can be read straight afterwards and compared. The expected times
 * depend on the test clock, so it has to be set or advanced before a response is sent. The snooze
 * arithmetic is also tested by itself in a fixed time zone. The last test builds its own centre,
 * root and store, and lets the response travel through the centre instead of calling the delegate.
 */
#include "AppTestSupport.h"

#include "tests/support/doubles/RecordingSink.h"
#include "platform/foundation/Uuid.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/usernotifications/INotificationDelivery.h"
#include "platform/usernotifications/UserNotificationCenter.h"
#include "app/AppDelegate.h"
#include "store/services/LocalNotificationsService.h"
#include "store/services/NotificationNames.h"

using usernotifications::Notification;
using usernotifications::NotificationPresentationOption;
using usernotifications::NotificationPresentationOptions;
using usernotifications::NotificationRequest;
using usernotifications::NotificationResponse;

namespace apptests {
namespace {

class ReminderAnswers : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        delegate_ = std::make_shared<AppDelegate>(root_);
        // Emptied before setup(), so that setup() finds no modules in the list.
        delegate_->modules.clear();
        delegate_->setup();
    }

    // One date serves as both delivery time and trigger time. The texts are fixed, which lets a
    // test recognise this content again in a rescheduled request.
    static Notification reminder(const QString &identifier, foundation::Date at)
    {
        NotificationRequest request{identifier, LocalNotificationsService::makeContent("Inbox", "Call the plumber"),
                                    LocalNotificationsService::makeTrigger(at)};
        return Notification{at, request};
    }

    // Answers a delivered reminder and counts the calls of the completion handler.
    int answer(const QString &action, const Notification &notification)
    {
        // The handler writes to this local by reference, so it has to run before answer() returns.
        // Reading the count after settle() means that a delayed or repeated call is counted too.
        int calls = 0;
        delegate_->userNotificationCenterDidReceive(*center_, NotificationResponse{notification, action}, [&] { ++calls; });
        settle();
        return calls;
    }

    // Returns the fire date of the first request whose identifier is the task's id as text, or
    // nothing when there is no such request or it has no trigger. Nothing compares unequal to
    // every date, so EXPECT_EQ with a date also proves that a request is pending.
    std::optional<foundation::Date> pendingDate(const QUuid &id) const
    {
        for (const auto &r : center_->pendingNotificationRequests())
            if (r.identifier == foundation::uuidString(id) && r.trigger)
                return r.trigger->fireDate();
        return std::nullopt;
    }

    std::shared_ptr<AppDelegate> delegate_;
    ConsoleCapture console_;
};

TEST_F(ReminderAnswers, ArrivingInFrontIsListedWithSoundAndBroadcastOneSecondLater)
{
    // Starts above zero, so that the zero checked below can only come from the delegate.
    kit::Application::shared().setApplicationIconBadgeNumber(3);
    int broadcasts = 0;
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationName::willPresentNotification(), [&](const foundation::Notification &) { ++broadcasts; });
    std::optional<NotificationPresentationOptions> options;
    int calls = 0;
    delegate_->userNotificationCenterWillPresent(*center_, reminder("A", dispatch::now()), [&](NotificationPresentationOptions o) {
        options = o;
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(options.has_value());
    // Comparing the whole value makes an extra option fail as well as a missing one.
    EXPECT_EQ(int(*options), 10);
    EXPECT_FALSE(options->testFlag(NotificationPresentationOption::banner));
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber(), 0);

    // The two steps enclose the delay: nothing yet at 0.99 s, exactly one broadcast at 1.00 s.
    clock_->advance(0.99);
    EXPECT_EQ(broadcasts, 0);
    clock_->advance(0.01);
    EXPECT_EQ(broadcasts, 1);
}

struct SnoozeCase {
    const char *action;
    foundation::Date now;
    foundation::Date expected;
};

class SnoozeArithmetic : public ::testing::TestWithParam<SnoozeCase> {
protected:
    // GoogleTest evaluates the case values before a fixture exists, so they name their zone
    // through berlin(). This setting covers the call of snoozeDate, which is given no zone.
    ScopedCalendarSettings berlin_{QStringLiteral("Europe/Berlin"), QStringLiteral("en_US")};
};

// A result past the end of an hour or day must carry into the next one: 23:50 plus 15 minutes is
// 00:05 on the 16th, not 00:05 on the 15th.
TEST_P(SnoozeArithmetic, AddsOneCalendarUnitWithoutWrapping)
{
    EXPECT_EQ(AppDelegate::snoozeDate(QString::fromLatin1(GetParam().action), GetParam().now), GetParam().expected);
}

// In the last case the clocks jump from 02:00 to 03:00, so one hour after 01:30 reads 03:30.
INSTANTIATE_TEST_SUITE_P(
    Actions, SnoozeArithmetic,
    ::testing::Values(SnoozeCase{"kRemindIn15m", berlin(2026, 6, 15, 23, 50), berlin(2026, 6, 16, 0, 5)},
                      SnoozeCase{"kRemindIn30m", berlin(2026, 6, 15, 8, 0), berlin(2026, 6, 15, 8, 30)},
                      SnoozeCase{"kRemindIn1h", berlin(2026, 6, 15, 23, 30), berlin(2026, 6, 16, 0, 30)},
                      SnoozeCase{"kRemindTomorrow", berlin(2026, 6, 15, 23, 30), berlin(2026, 6, 16, 23, 30)},
                      // The night the clocks go forward is 23 hours long; tomorrow keeps the clock time.
                      SnoozeCase{"kRemindTomorrow", berlin(2026, 3, 28, 9, 0), berlin(2026, 3, 29, 9, 0)},
                      // An hour is an hour, across the change too.
                      SnoozeCase{"kRemindIn1h", berlin(2026, 3, 29, 1, 30), berlin(2026, 3, 29, 3, 30)}));

TEST_F(ReminderAnswers, RemindAgainStoresTheNewTimeAndReschedulesTheSameRequest)
{
    clock_->setNow(local(2026, 6, 15, 23, 30));
    const QUuid id = addTask({.name = "Plumber", .due = local(2026, 6, 15, 23, 0), .reminder = local(2026, 6, 15, 23, 30)});
    const Notification shown = reminder(foundation::uuidString(id), local(2026, 6, 15, 23, 30));

    EXPECT_EQ(answer("kRemindTomorrow", shown), 1);
    EXPECT_EQ(readTask(id).localNotificationDate, local(2026, 6, 16, 23, 30));
    EXPECT_EQ(readTask(id).reminderDate, local(2026, 6, 15, 23, 0));  // the due date stays
    EXPECT_EQ(pendingDate(id), local(2026, 6, 16, 23, 30));
    const auto added = center_->addedRequests();
    ASSERT_FALSE(added.isEmpty());
    // The shown text is "Call the plumber" while the task is named "Plumber", so equality proves
    // that the content is taken from the answered notification and not rebuilt from the task.
    EXPECT_EQ(added.back().content, shown.request.content);

    // The same notification is answered a second time. The result is 23:30 plus one hour, 00:30 on
    // the 16th, so the snooze does not build on the 23:30 of the 16th stored by the first answer.
    EXPECT_EQ(answer("kRemindIn1h", shown), 1);
    EXPECT_EQ(readTask(id).localNotificationDate, local(2026, 6, 16, 0, 30));
    EXPECT_EQ(pendingDate(id), local(2026, 6, 16, 0, 30));
}

TEST_F(ReminderAnswers, RemindAgainWithoutAuthorisationStoresTheTimeOnly)
{
    center_->setAuthorizationStatus(usernotifications::AuthorizationStatus::denied);
    const QUuid id = addTask({.name = "Plumber", .reminder = local(2026, 6, 15, 8, 0)});
    // Taken after addTask, so that a request made by adding the task is not counted against the
    // answer.
    const int addedBefore = int(center_->addedRequests().size());
    EXPECT_EQ(answer("kRemindIn30m", reminder(foundation::uuidString(id), local(2026, 6, 15, 8, 0))), 1);
    EXPECT_EQ(readTask(id).localNotificationDate, local(2026, 6, 15, 8, 30));
    EXPECT_EQ(int(center_->addedRequests().size()), addedBefore);
    EXPECT_TRUE(console_.lines().contains("Local notifications unavailable"));
}

// The new time could not be stored (a full disk): no reminder comes back at a time the task
// does not hold, and the next answer once the store can write is stored and scheduled.
TEST_F(ReminderAnswers, RemindAgainThatCannotBeStoredSchedulesNothing)
{
    const QUuid id = addTask({.name = "Plumber", .reminder = local(2026, 6, 15, 8, 0)});
    const Notification shown = reminder(foundation::uuidString(id), local(2026, 6, 15, 8, 0));
    const int addedBefore = int(center_->addedRequests().size());
    objectstore::Error full;
    full.code = objectstore::ErrorCode::sqlite;
    full.description = QStringLiteral("database or disk is full");
    full.userInfo.insert(QStringLiteral("sqliteCode"), 13);
    // Armed only after addTask, whose own save would otherwise use up the failure. It covers one
    // save, so the second answer below can succeed.
    store()->persistentContainer()->persistentStore()->failNextSave(full);

    EXPECT_EQ(answer("kRemindIn15m", shown), 1);
    EXPECT_EQ(readTask(id).localNotificationDate, local(2026, 6, 15, 8, 0));
    EXPECT_EQ(int(center_->addedRequests().size()), addedBefore) << "not rescheduled";
    // Passes both when the old request is still pending and when none is; only a request at the
    // unsaved time is wrong.
    EXPECT_NE(pendingDate(id), local(2026, 6, 15, 8, 15));

    EXPECT_EQ(answer("kRemindIn15m", shown), 1);
    EXPECT_EQ(readTask(id).localNotificationDate, local(2026, 6, 15, 8, 15));
    EXPECT_EQ(pendingDate(id), local(2026, 6, 15, 8, 15));
}

TEST_F(ReminderAnswers, RemindAgainForAGoneOrDoneTaskSchedulesNothing)
{
    const QUuid done = addTask({.name = "Done already", .reminder = local(2026, 6, 15, 8, 0), .isDone = true});
    // This id is never added to the store, so the answer must neither fail on the missing task nor
    // create it.
    const QUuid gone = QUuid::createUuid();
    const int addedBefore = int(center_->addedRequests().size());
    for (const QUuid &id : {done, gone})
        EXPECT_EQ(answer("kRemindIn15m", reminder(foundation::uuidString(id), local(2026, 6, 15, 8, 0))), 1);
    EXPECT_EQ(int(center_->addedRequests().size()), addedBefore);
    EXPECT_EQ(readTask(done).localNotificationDate, local(2026, 6, 15, 8, 0));
    EXPECT_FALSE(readTask(gone).exists);
}

TEST_F(ReminderAnswers, CompletingARepeatingTaskSpawnsTheNextOccurrenceWithoutEventOrBroadcast)
{
    // The sink and the observer are in place before addTask, so the empty results below cover
    // adding the task as well as completing it.
    analytics::ScopedRecordingSink sink;
    int updates = 0;
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationName::taskUpdated(), [&](const foundation::Notification &) { ++updates; });
    const QUuid id = addTask({.name = "Water plants", .due = local(2026, 6, 15, 9, 0), .reminder = local(2026, 6, 15, 9, 0),
                              .period = QStringLiteral("kDaily")});
    // Fixes the starting count, so that 2 afterwards means exactly one new occurrence beside the
    // completed task.
    ASSERT_EQ(taskCount(), 1);

    EXPECT_EQ(answer("kRemindCompleteTask", reminder(foundation::uuidString(id), local(2026, 6, 15, 9, 0))), 1);
    EXPECT_TRUE(readTask(id).isDone);
    EXPECT_EQ(taskCount(), 2);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(sink->eventNames(analytics::Client::product).isEmpty());
    EXPECT_TRUE(sink->eventNames(analytics::Client::usage).isEmpty());
}

struct InertCase {
    const char *action;
    const char *identifier;  // "task" for the real task's id
    const char *printed;     // nothing when empty
};

// Adds only the parameter interface, because ReminderAnswers already brings in the GoogleTest base
// class that TestWithParam would add a second time.
class InertAnswers : public ReminderAnswers, public ::testing::WithParamInterface<InertCase> {};

TEST_P(InertAnswers, ChangeNothingAndCallTheHandlerOnce)
{
    // Even an answer that changes no task clears the badge, hence the start at 4 and the check for
    // 0.
    kit::Application::shared().setApplicationIconBadgeNumber(4);
    const QUuid id = addTask({.name = "Plumber", .reminder = local(2026, 6, 15, 8, 0)});
    // The real id exists only once the task is added, so the static case table uses a placeholder
    // word that is replaced here.
    const QString identifier = QLatin1String(GetParam().identifier) == QLatin1String("task")
                                   ? foundation::uuidString(id)
                                   : QString::fromLatin1(GetParam().identifier);
    const int addedBefore = int(center_->addedRequests().size());
    EXPECT_EQ(answer(QString::fromLatin1(GetParam().action), reminder(identifier, local(2026, 6, 15, 8, 0))), 1);
    const TaskState state = readTask(id);
    EXPECT_FALSE(state.isDone);
    EXPECT_EQ(state.localNotificationDate, local(2026, 6, 15, 8, 0));
    EXPECT_EQ(int(center_->addedRequests().size()), addedBefore);
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber(), 0);
    // With an empty text the console is not checked at all.
    if (*GetParam().printed)
        EXPECT_TRUE(console_.lines().contains(QString::fromLatin1(GetParam().printed))) << console_.lines().join('\n').toStdString();
}

// The last two cases pair a working action with an identifier that is no UUID, and the real task
// must stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Responses, InertAnswers,
    ::testing::Values(InertCase{"usernotifications.action.dismiss", "task", "Dismiss Action"},
                      InertCase{"usernotifications.action.default", "task", "Default Action"},
                      InertCase{"kRemindLater", "task", "Unknown Action"},
                      InertCase{"kRemindIn15m", "not-a-uuid", ""},
                      InertCase{"kRemindCompleteTask", "not-a-uuid", ""}));

// Hands fired notifications to the test, which answers for the user as a desktop button would.
class ButtonDelivery final : public usernotifications::INotificationDelivery {
public:
    // Notifications accumulate, while the buttons and the response handler are those of the latest
    // delivery. The handler is empty until the first delivery, so respond may be called only after
    // one.
    void deliver(const Notification &notification, const QList<usernotifications::NotificationAction> &actions,
                 ResponseHandler onResponse) override
    {
        shown.push_back(notification);
        buttons = actions;
        respond = std::move(onResponse);
    }
    void withdraw(const QStringList &) override {}

    std::vector<Notification> shown;
    QList<usernotifications::NotificationAction> buttons;
    ResponseHandler respond;
};

TEST_F(ReminderAnswers, ADesktopButtonReachesTheDelegateThroughTheProgramsCentre)
{
    // The program's own centre, with a delivery standing in for the desktop's notification server.
    auto delivery = std::make_shared<ButtonDelivery>();
    // The centre gets a file of its own and the recording delivery, so the fixture's centre plays
    // no part here.
    const auto centre = usernotifications::UserNotificationCenter::create(dir_.filePath("pending.json"), delivery);
    centre->setAuthorizationStatus(usernotifications::AuthorizationStatus::authorized);
    CompositionRoot root;
    root.notificationCenter = [centre] { return centre; };
    const QString path = dir_.filePath("second");
    QDir().mkpath(path);
    // Registered before the delegate is built, so that the store opens in the second folder. The
    // factory refers to root by reference, so root must still exist when the store is first
    // resolved.
    root.container->singleton<std::shared_ptr<CoreDataService>>(QStringLiteral("localStorage"), [&root, path] {
        return std::make_shared<CoreDataService>(root.localNotificationsService(), path);
    });
    auto delegate = std::make_shared<AppDelegate>(root);
    delegate->modules.clear();
    delegate->setup();
    // The response below names no delegate; it can reach this one only because setup() has
    // installed it in the centre.
    ASSERT_EQ(centre->delegate(), delegate);

    const auto store = root.localStorage();
    const QUuid id = testsupport::seedTask(*store, {.name = QStringLiteral("Plumber"), .reminder = local(2026, 6, 15, 8, 1)});
    root.localNotificationsService()->scheduleNotification(foundation::uuidString(id), "Inbox", "Plumber", local(2026, 6, 15, 8, 1));
    // The centre and the clock's queue are drained in turn, so that the request is in place before
    // time moves.
    centre->waitUntilIdle();
    clock_->runPending();
    centre->waitUntilIdle();

    // Takes the clock from 8:00 to the reminder's 8:01.
    clock_->advance(60);
    centre->waitUntilIdle();
    clock_->runPending();
    ASSERT_EQ(delivery->shown.size(), 1u);
    QStringList buttons;
    for (const auto &b : delivery->buttons)
        buttons << b.identifier;
    EXPECT_EQ(buttons, (QStringList{"kRemindCompleteTask", "kRemindIn15m", "kRemindIn30m", "kRemindIn1h", "kRemindTomorrow"}));

    // Answered at 8:01, so 15 minutes later is 8:16, expected both in the pending request and in
    // the store.
    delivery->respond(NotificationResponse{delivery->shown.front(), QStringLiteral("kRemindIn15m")});
    // Handling one answer can queue further work on either side, so several rounds are run before
    // the results are read.
    for (int i = 0; i < 3; ++i) {
        centre->waitUntilIdle();
        clock_->runPending();
    }
    // pendingDate() cannot be used here, since it reads the fixture's centre.
    std::optional<foundation::Date> pending;
    for (const auto &r : centre->pendingNotificationRequests())
        if (r.identifier == foundation::uuidString(id) && r.trigger)
            pending = r.trigger->fireDate();
    EXPECT_EQ(pending, local(2026, 6, 15, 8, 16));
    std::optional<foundation::Date> stored;
    // A missing task leaves the value empty, so the comparison fails instead of a null task being
    // read.
    store->withTask(id, store->persistentContainer()->newBackgroundContext(),
                    [&](const std::shared_ptr<Task> &task) { stored = task ? task->localNotificationDate() : std::nullopt; });
    EXPECT_EQ(stored, local(2026, 6, 15, 8, 16));
}

}  // namespace
}  // namespace apptests
