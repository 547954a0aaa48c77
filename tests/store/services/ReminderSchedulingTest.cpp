/*
 * Checks how a task's values become a notification request: its identifier, title, body and local
 * trigger time, and when a request is replaced, removed or left alone. Tests start from one Inbox
 * task, change a field and pass it through the scheduling functions to a recording centre.
 * Scheduling finishes later, so settle() comes before the centre is inspected, whereas removal by
 * id is checked straight away. An earlier request is often scheduled first, to show what happens
 * to it.
 */
#include "store/services/LocalNotificationsService.h"
#include "store/services/ReminderScheduling.h"

#include "platform/foundation/Strings.h"
#include "platform/foundation/Uuid.h"

#include "StoreNotificationSupport.h"

using namespace usernotifications;
using namespace storenotificationtests;

namespace {

// Parsed from lower case while the expected identifier is in upper case, so a comparison of the
// two also checks the form in which ids are written.
const QUuid kTaskId = *foundation::parseUuid(QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
const QString kIdentifier = QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

// The base that the tests vary one field at a time, so a different outcome can be put down to that
// field.
ReminderScheduling::TaskValues inboxTask()
{
    ReminderScheduling::TaskValues t;
    t.taskId = kTaskId;
    t.name = QStringLiteral("Buy milk");
    t.localNotificationDate = utc(2026, 6, 15, 16, 0);  // 18:00 in Berlin
    return t;
}

class ReminderSchedulingTest : public RecordingCenterTest {
protected:
    // Initialised from a base class member, so the centre must exist once the base is constructed;
    // creating it in a SetUp would be too late for this line.
    std::shared_ptr<LocalNotificationsService> service_ = std::make_shared<LocalNotificationsService>(center_);
};

TEST_F(ReminderSchedulingTest, AnInboxTaskGetsItsReminderUnderItsUpperCaseId)
{
    ReminderScheduling::scheduleNotification(inboxTask(), service_);
    settle();
    ASSERT_EQ(center_->addedRequests().size(), 1);
    const NotificationRequest r = center_->addedRequests().front();
    EXPECT_EQ(r.identifier, kIdentifier);
    EXPECT_EQ(r.content.title, foundation::localized(QStringLiteral("kInbox")));
    EXPECT_EQ(r.content.body, QStringLiteral("Buy milk"));
    // The trigger holds local wall clock parts, so 16:00 UTC appears as hour 18. The final false
    // means that it does not repeat.
    EXPECT_EQ(r.trigger, (CalendarNotificationTrigger{usernotifications::DateComponents{2026, 6, 15, 18, 0, 0}, false}));
    EXPECT_TRUE(center_->pendingRemovals().isEmpty());
}

TEST_F(ReminderSchedulingTest, TheTitleIsTheListsNameOrTheInbox)
{
    struct Case {
        bool hasList;
        std::optional<QString> listName;
        QString expected;
    };
    const QString inbox = foundation::localized(QStringLiteral("kInbox"));
    // A list without a name falls back to the Inbox title, just like no list at all, so the title
    // is not left empty.
    const Case cases[] = {{true, QStringLiteral("Work"), QStringLiteral("Work")},
                          {true, std::nullopt, inbox},
                          {false, std::nullopt, inbox}};
    for (const Case &c : cases) {
        auto task = inboxTask();
        task.hasList = c.hasList;
        task.listName = c.listName;
        ReminderScheduling::scheduleNotification(task, service_);
        settle();
        ASSERT_FALSE(center_->pendingNotificationRequests().isEmpty());
        EXPECT_EQ(center_->pendingNotificationRequests().front().content.title, c.expected);
    }
    // The three rounds use the same task id and hence the same identifier, which is why one
    // request remains and not three.
    EXPECT_EQ(center_->pendingNotificationRequests().size(), 1) << "each schedule replaced the last";
}

TEST_F(ReminderSchedulingTest, ClearedReminderTimeRemovesThePendingRequestWithoutAskingForAuthorisation)
{
    ReminderScheduling::scheduleNotification(inboxTask(), service_);
    settle();
    auto cleared = inboxTask();
    // No time means that the task should have no reminder, so the old request is taken back by its
    // identifier.
    cleared.localNotificationDate.reset();
    ReminderScheduling::scheduleNotification(cleared, service_);
    settle();

    EXPECT_EQ(center_->pendingRemovals(), QList<QStringList>{QStringList{kIdentifier}});
    EXPECT_TRUE(center_->pendingNotificationRequests().isEmpty());
    // Removing needs no permission, so clearing a reminder must not bring up a question to the
    // user.
    EXPECT_EQ(center_->authorizationRequests().size(), 1) << "only the first schedule asked";
}

TEST_F(ReminderSchedulingTest, ANamelessTaskKeepsItsOldRequestAndIsNotScheduled)
{
    ReminderScheduling::scheduleNotification(inboxTask(), service_);
    settle();
    auto nameless = inboxTask();
    nameless.name.reset();
    // 17:00 UTC would be hour 19 in Berlin. Finding hour 18 at the end proves that the first
    // request is still the one pending.
    nameless.localNotificationDate = utc(2026, 6, 15, 17, 0);
    ReminderScheduling::scheduleNotification(nameless, service_);
    settle();

    EXPECT_EQ(center_->addedRequests().size(), 1);
    // A missing name is not treated like a missing time: nothing is added, but nothing is removed
    // either.
    EXPECT_TRUE(center_->pendingRemovals().isEmpty());
    EXPECT_EQ(center_->pendingNotificationRequests().front().trigger->dateComponents.hour, 18);
}

TEST_F(ReminderSchedulingTest, NoTaskOrNoIdDoesNothing)
{
    auto withoutId = inboxTask();
    withoutId.taskId.reset();
    ReminderScheduling::scheduleNotification(std::nullopt, service_);
    ReminderScheduling::scheduleNotification(withoutId, service_);
    // With neither id nor time, the removal path has no identifier to work with and must not be
    // taken.
    withoutId.localNotificationDate.reset();
    ReminderScheduling::scheduleNotification(withoutId, service_);
    settle();
    EXPECT_TRUE(center_->authorizationRequests().isEmpty());
    EXPECT_TRUE(center_->addedRequests().isEmpty());
    EXPECT_TRUE(center_->pendingRemovals().isEmpty());
}

TEST_F(ReminderSchedulingTest, RemovingNoIdsIsStillOneCall)
{
    ReminderScheduling::removePendingNotifications({}, *service_);
    // The empty list is passed on as a call of its own and is not skipped. Callers get the same
    // behaviour for any number of ids.
    EXPECT_EQ(center_->pendingRemovals(), QList<QStringList>{QStringList{}});
}

TEST_F(ReminderSchedulingTest, IdsReadFromEitherCaseReachTheSameRequest)
{
    const QString lower = kIdentifier.toLower();
    // Runs the four pairings of upper and lower case. Each round ends with its request removed, so
    // the count of 1 in the next round belongs to that round alone.
    for (const QString &scheduledAs : {kIdentifier, lower}) {
        for (const QString &removedAs : {kIdentifier, lower}) {
            auto task = inboxTask();
            task.taskId = *foundation::parseUuid(scheduledAs);
            ReminderScheduling::scheduleNotification(task, service_);
            settle();
            ASSERT_EQ(center_->pendingNotificationRequests().size(), 1);
            // Whatever case the id was read from, the request is stored under the upper-case form,
            // and removal can find it by that form.
            EXPECT_EQ(center_->pendingNotificationRequests().front().identifier, kIdentifier);

            ReminderScheduling::removePendingNotifications({*foundation::parseUuid(removedAs)}, *service_);
            EXPECT_TRUE(center_->pendingNotificationRequests().isEmpty())
                << scheduledAs.toStdString() << " / " << removedAs.toStdString();
        }
    }
}

TEST_F(ReminderSchedulingTest, DeniedNotificationsPrintAndAddNothing)
{
    // Has to be set before scheduling, because permission is looked at on the way to adding the
    // request.
    center_->setAuthorizationStatus(AuthorizationStatus::denied);
    ReminderScheduling::scheduleNotification(inboxTask(), service_);
    settle();
    // Compares the complete output, so a second message or a repeated one would fail as well.
    EXPECT_EQ(console_.lines(), QStringList{QStringLiteral("Local notifications unavailable")});
    EXPECT_TRUE(center_->addedRequests().isEmpty());
}

}  // namespace
