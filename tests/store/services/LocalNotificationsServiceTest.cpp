/*
 * Checks how reminders are turned into notification requests: the category with its actions, the
 * authorisation step, the content, the trigger time and what is printed on failure. Scheduling
 * runs in two stages: the centre settles the authorisation first, then a step on the main queue
 * adds the request. Tests that look between the stages wait for the centre alone, while settle()
 * carries the work through to the end. Most tests use the recording centre of the fixture; the
 * last one builds a real centre and drives it by the clock until a banner appears.
 */
#include "store/services/LocalNotificationsService.h"

#include "platform/usernotifications/DesktopNotificationDelivery.h"
#include "platform/usernotifications/RecordingBannerPresenter.h"
#include "platform/usernotifications/UserNotificationCenter.h"
#include "platform/usernotifications/WallClock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Strings.h"

#include "StoreNotificationSupport.h"

#include <QTemporaryDir>

using namespace usernotifications;
using namespace storenotificationtests;

namespace {

// Compared as a list, so the order of the actions counts as well as their identifiers.
const QStringList kActionIdentifiers{"kRemindCompleteTask", "kRemindIn15m", "kRemindIn30m", "kRemindIn1h",
                                     "kRemindTomorrow"};
// Printed for every status other than authorized that is tested here, provisional included.
const QString kUnavailable = QStringLiteral("Local notifications unavailable");

class LocalNotificationsServiceTest : public RecordingCenterTest {
protected:
    // Held by a shared pointer so that a test can release the service while its work is still
    // queued.
    std::shared_ptr<LocalNotificationsService> service_ = std::make_shared<LocalNotificationsService>(center_);
};

TEST_F(LocalNotificationsServiceTest, RegisteringSetsExactlyTheReminderCategory)
{
    // A category set beforehand shows that registering replaces the whole set: "old" must be gone
    // afterwards.
    center_->setNotificationCategories({NotificationCategory{QStringLiteral("old"), {}, {}, {}}});
    service_->registerCategories();

    const auto categories = center_->notificationCategories();
    ASSERT_EQ(categories.size(), 1);
    const NotificationCategory &c = categories.front();
    EXPECT_EQ(c.identifier, QStringLiteral("remindTask"));
    EXPECT_TRUE(c.intentIdentifiers.isEmpty());
    EXPECT_EQ(c.options, NotificationCategoryOptions{});
    QStringList identifiers;
    for (const NotificationAction &a : c.actions) {
        identifiers << a.identifier;
        // The identifier doubles as the key of the localised title.
        EXPECT_EQ(a.title, foundation::localized(a.identifier));
        EXPECT_EQ(a.options, NotificationActionOptions{}) << a.identifier.toStdString();
    }
    EXPECT_EQ(identifiers, kActionIdentifiers);
}

TEST_F(LocalNotificationsServiceTest, SchedulingAsksForAuthorisationAndAddsTheRequestOnTheMainQueue)
{
    service_->scheduleNotification(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), QStringLiteral("Inbox"),
                                   QStringLiteral("Buy milk"), utc(2026, 6, 15, 16, 0));
    // This waits for the centre only. The request is added by a later step on the main queue,
    // which settle() then runs.
    center_->waitUntilIdle();
    EXPECT_TRUE(center_->addedRequests().isEmpty()) << "nothing is added before the main queue runs";
    settle();

    ASSERT_EQ(center_->authorizationRequests().size(), 1);
    EXPECT_EQ(center_->authorizationRequests().front().toInt(), 7);  // alert, badge, sound
    ASSERT_EQ(center_->addedRequests().size(), 1);
    const NotificationRequest r = center_->addedRequests().front();
    EXPECT_EQ(r.identifier, QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    // The content is compared as a whole, so a field set by mistake fails the test just as a
    // missing one does.
    NotificationContent expected;
    expected.title = QStringLiteral("Inbox");
    expected.body = QStringLiteral("Buy milk");
    expected.sound = NotificationSound::defaultSound();
    expected.badge = 1;
    expected.categoryIdentifier = QStringLiteral("remindTask");
    EXPECT_EQ(r.content, expected);
    // 16:00 UTC becomes 18:00, since the calendar in this fixture is two hours ahead of UTC on
    // that June day. The final false means the trigger does not repeat.
    EXPECT_EQ(r.trigger, (CalendarNotificationTrigger{usernotifications::DateComponents{2026, 6, 15, 18, 0, 0}, false}));
    EXPECT_TRUE(console_.lines().isEmpty());
}

// Takes the status as a parameter, so each unauthorised status runs and is reported as a test of
// its own.
class LocalNotificationsUnauthorised : public LocalNotificationsServiceTest,
                                       public ::testing::WithParamInterface<AuthorizationStatus> {};

TEST_P(LocalNotificationsUnauthorised, PrintOncePerCallAndAddNothing)
{
    center_->setAuthorizationStatus(GetParam());
    service_->scheduleNotification(QStringLiteral("A"), QStringLiteral("Inbox"), QStringLiteral("x"), utc(2026, 6, 15, 16, 0));
    // Rescheduling goes through the same authorisation step as scheduling, hence two printed lines
    // for the two calls.
    service_->rescheduleNotification(NotificationRequest{QStringLiteral("B"), {}, std::nullopt}, utc(2026, 6, 15, 16, 0));
    settle();
    EXPECT_EQ(console_.lines(), (QStringList{kUnavailable, kUnavailable}));
    EXPECT_TRUE(center_->addedRequests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, LocalNotificationsUnauthorised,
                         ::testing::Values(AuthorizationStatus::denied, AuthorizationStatus::provisional,
                                           AuthorizationStatus::notDetermined),
                         [](const auto &info) {
                             // Test names must be unique within a suite. A further status added to
                             // the values needs its own case here, because the default already
                             // stands for notDetermined.
                             switch (info.param) {
                             case AuthorizationStatus::denied: return std::string("denied");
                             case AuthorizationStatus::provisional: return std::string("provisional");
                             default: return std::string("notDetermined");
                             }
                         });

TEST_F(LocalNotificationsServiceTest, CheckingAuthorisationAnswersOnTheMainQueue)
{
    // Only authorized counts as a yes; provisional is answered with false.
    const std::pair<AuthorizationStatus, bool> cases[] = {{AuthorizationStatus::authorized, true},
                                                          {AuthorizationStatus::provisional, false},
                                                          {AuthorizationStatus::denied, false},
                                                          {AuthorizationStatus::notDetermined, false}};
    for (const auto &[status, expected] : cases) {
        center_->setAuthorizationStatus(status);
        // An optional tells "not answered yet" from "answered false". The callback writes to these
        // locals by reference, so it has to run before the loop iteration ends, which runPending()
        // below brings about.
        std::optional<bool> answer;
        bool onMain = false;
        service_->checkAuthorization([&](bool authorized) {
            answer = authorized;
            onMain = dispatch::Queue::isMainThread();
        });
        center_->waitUntilIdle();
        EXPECT_FALSE(answer.has_value()) << "answered before the main queue ran";
        clock_->runPending();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, expected) << int(status);
        EXPECT_TRUE(onMain);
    }
    EXPECT_TRUE(center_->authorizationRequests().isEmpty()) << "a check asks no one";
}

TEST_F(LocalNotificationsServiceTest, SchedulingTwiceLeavesOneRequestAtTheSecondTime)
{
    service_->scheduleNotification(QStringLiteral("A"), QStringLiteral("Inbox"), QStringLiteral("x"), utc(2026, 6, 15, 16, 0));
    settle();
    // The same identifier again: the second request replaces the first, and 17:00 UTC reads as
    // hour 19.
    service_->scheduleNotification(QStringLiteral("A"), QStringLiteral("Inbox"), QStringLiteral("x"), utc(2026, 6, 15, 17, 0));
    settle();
    const auto pending = center_->pendingNotificationRequests();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending.front().trigger->dateComponents.hour, 19);
}

TEST_F(LocalNotificationsServiceTest, AServiceGoneBeforeTheMainQueueAddsNothingButStillReportsNoAuthorisation)
{
    service_->scheduleNotification(QStringLiteral("A"), QStringLiteral("Inbox"), QStringLiteral("x"), utc(2026, 6, 15, 16, 0));
    service_->rescheduleNotification(NotificationRequest{QStringLiteral("B"), {}, std::nullopt}, utc(2026, 6, 15, 16, 0));
    // The service is released while both calls still wait for the main queue. The add needs a live
    // service, so nothing is added and nothing is printed.
    service_.reset();
    settle();
    EXPECT_TRUE(center_->addedRequests().isEmpty());
    EXPECT_TRUE(console_.lines().isEmpty());

    center_->setAuthorizationStatus(AuthorizationStatus::denied);
    service_ = std::make_shared<LocalNotificationsService>(center_);
    service_->scheduleNotification(QStringLiteral("A"), QStringLiteral("Inbox"), QStringLiteral("x"), utc(2026, 6, 15, 16, 0));
    // Under a denied status the message is still expected, so printing it must not depend on the
    // service being alive.
    service_.reset();
    settle();
    EXPECT_EQ(console_.lines(), QStringList{kUnavailable});
}

TEST_F(LocalNotificationsServiceTest, AFailedAddPrintsTheErrorAndLeavesPendingAsItWas)
{
    // Makes the centre's add fail. The error's message is printed after the word "Error", and no
    // pending request is left behind.
    center_->setAddError(NotificationError{NotificationError::Code::storageFailed, QStringLiteral("Disk full.")});
    service_->scheduleNotification(QStringLiteral("A"), QStringLiteral("Inbox"), QStringLiteral("x"), utc(2026, 6, 15, 16, 0));
    settle();
    EXPECT_EQ(console_.lines(), QStringList{QStringLiteral("Error Disk full.")});
    EXPECT_TRUE(center_->pendingNotificationRequests().isEmpty());
}

TEST_F(LocalNotificationsServiceTest, ReschedulingKeepsIdentifierAndContentAndMovesOnlyTheTime)
{
    const NotificationRequest delivered{QStringLiteral("A"),
                                        LocalNotificationsService::makeContent(QStringLiteral("Work"), QStringLiteral("Call Bob")),
                                        LocalNotificationsService::makeTrigger(utc(2026, 6, 15, 7, 0))};
    // 07:15:30 UTC becomes 09:15:30 in the fixture's calendar. Identifier and content must come
    // through unchanged from the delivered request.
    service_->rescheduleNotification(delivered, utc(2026, 6, 15, 7, 15, 30));
    settle();
    ASSERT_EQ(center_->addedRequests().size(), 1);
    const NotificationRequest r = center_->addedRequests().front();
    EXPECT_EQ(r.identifier, delivered.identifier);
    EXPECT_EQ(r.content, delivered.content);
    EXPECT_EQ(r.trigger, (CalendarNotificationTrigger{usernotifications::DateComponents{2026, 6, 15, 9, 15, 30}, false}));
    EXPECT_EQ(center_->authorizationRequests().front().toInt(), 7);
}

TEST_F(LocalNotificationsServiceTest, ReschedulingRepeatsExactlyWhenTheOldTriggerDid)
{
    // The repeat flag is carried over from the old trigger. A request without a trigger, like U
    // below, becomes one that fires once.
    NotificationRequest repeating{QStringLiteral("R"), {}, CalendarNotificationTrigger{{2026, 6, 15, 9, 0, 0}, true}};
    NotificationRequest untriggered{QStringLiteral("U"), {}, std::nullopt};
    service_->rescheduleNotification(repeating, utc(2026, 6, 16, 7, 0));
    service_->rescheduleNotification(untriggered, utc(2026, 6, 16, 7, 0));
    settle();
    const auto added = center_->pendingNotificationRequests();
    ASSERT_EQ(added.size(), 2);
    // Matched by identifier, so the order of the pending requests does not matter.
    for (const NotificationRequest &r : added)
        EXPECT_EQ(r.trigger->repeats, r.identifier == QStringLiteral("R")) << r.identifier.toStdString();
}

TEST_F(LocalNotificationsServiceTest, TheTriggerKeepsTheSeconds)
{
    EXPECT_EQ(LocalNotificationsService::makeTrigger(utc(2026, 6, 15, 7, 30, 45)),
              (CalendarNotificationTrigger{usernotifications::DateComponents{2026, 6, 15, 9, 30, 45}, false}));
}

TEST(LocalNotificationsServiceZone, TheTriggerIsReadInTheZoneOfTheAppsCalendar)
{
    // The calendar is set to Tokyo and the wall clock to Berlin, so the result tells which one is
    // used: 07:30:45 UTC is 16:30:45 in Tokyo but would be 09:30:45 in Berlin.
    ScopedCalendarSettings tokyo(QStringLiteral("Asia/Tokyo"), QStringLiteral("en_US"));
    const auto provider = WallClock::timeZoneProvider();
    WallClock::setTimeZoneProvider([] { return QStringLiteral("Europe/Berlin"); });
    const auto trigger = LocalNotificationsService::makeTrigger(utc(2026, 6, 15, 7, 30, 45));
    // The provider is shared by the whole process, so it is put back before the check.
    WallClock::setTimeZoneProvider(provider);
    EXPECT_EQ(trigger.dateComponents, (usernotifications::DateComponents{2026, 6, 15, 16, 30, 45}));
}

// Through the program's own centre, with no desktop bus: the reminder comes up in the window.
TEST_F(LocalNotificationsServiceTest, AReminderAt093045FiresAt093045)
{
    QTemporaryDir dir;
    auto banner = std::make_shared<RecordingBannerPresenter>();
    auto delivery = std::make_shared<DesktopNotificationDelivery>(QDBusConnection(QStringLiteral("none")), banner);
    auto center = UserNotificationCenter::create(dir.filePath(QStringLiteral("pending.json")), delivery);
    auto service = std::make_shared<LocalNotificationsService>(center);
    service->registerCategories();

    // The extra 0.4 seconds must not delay the reminder: the trigger holds whole seconds, so it
    // still fires at 09:30:45.
    service->scheduleNotification(QStringLiteral("A"), QStringLiteral("Inbox"), QStringLiteral("Buy milk"),
                                  utc(2026, 6, 15, 7, 30, 45).addingTimeInterval(0.4));
    // The order matters. The first wait lets the authorisation answer arrive, runPending() runs
    // the main-queue step that adds the request, and the second wait lets that add finish before
    // the pending list is read.
    center->waitUntilIdle();
    clock_->runPending();
    center->waitUntilIdle();
    ASSERT_EQ(center->pendingNotificationRequests().size(), 1);

    // One second early there must be no banner; advancing by one second brings up exactly one.
    clock_->setNow(utc(2026, 6, 15, 7, 30, 44));
    EXPECT_TRUE(banner->banners().isEmpty());
    clock_->advance(1);
    ASSERT_EQ(banner->banners().size(), 1);
    QStringList actions;
    // Kept in a local so that the actions stay alive while the loop walks over them.
    const auto banners = banner->banners();
    for (const NotificationAction &a : banners.front().actions)
        actions << a.identifier;
    EXPECT_EQ(actions, kActionIdentifiers);
}

}  // namespace
