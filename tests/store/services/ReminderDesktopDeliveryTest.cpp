// A reminder scheduled by the store, fired by the program's centre and shown by a notification
// server on a private bus; the user's choice comes back to the centre's delegate.

#include "store/services/LocalNotificationsService.h"
#include "store/services/ReminderScheduling.h"

#include "platform/usernotifications/DesktopNotificationDelivery.h"
#include "platform/usernotifications/RecordingBannerPresenter.h"
#include "platform/usernotifications/UserNotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Uuid.h"

#include "../../platform/usernotifications/NotificationTestSupport.h"
#include "../../platform/usernotifications/PrivateSessionBus.h"
#include "StoreNotificationSupport.h"

#include <QTemporaryDir>

using namespace usernotifications;
using bustests::waitUntil;

namespace {

// The order counts: both tests compare the shown actions with this list as a sequence. The same
// strings serve as keys for the localized labels.
const QStringList kActionIdentifiers{"kRemindCompleteTask", "kRemindIn15m", "kRemindIn30m", "kRemindIn1h",
                                     "kRemindTomorrow"};

// Builds the whole chain for real: service, centre, delivery, then either a server on the private
// bus or the recording banner. Only the two ends and the clock are doubles, and a test picks the
// end by attaching a server or not.
class ReminderDesktopDeliveryTest : public ::testing::Test {
protected:
    // 06:00 UTC is 08:00 in Berlin in June. The time zone member is declared before the clock, so
    // it is already in force here.
    ReminderDesktopDeliveryTest() : clock_(storenotificationtests::utc(2026, 6, 15, 6, 0)) {}

    void SetUp() override
    {
        ASSERT_FALSE(bus_.address().isEmpty()) << "dbus-daemon did not start";
        client_ = bus_.connect(QStringLiteral("client"));
        banner_ = std::make_shared<RecordingBannerPresenter>();
        delivery_ = std::make_shared<DesktopNotificationDelivery>(client_, banner_);
        // The file of pending requests lies in this test's own directory, so no reminder carries
        // over from another test.
        center_ = UserNotificationCenter::create(dir_.filePath(QStringLiteral("pending.json")), delivery_);
        center_->setDelegate(delegate_);
        service_ = std::make_shared<LocalNotificationsService>(center_);
        // Done before a reminder is scheduled, since the tests expect the category's actions on
        // what is shown.
        service_->registerCategories();
    }
    void TearDown() override
    {
        // Released from the outside in: the service holds the centre and the centre holds the
        // delivery. The bus is a member and outlives all three.
        service_.reset();
        center_.reset();
        delivery_.reset();
    }

    // Schedules a reminder 90 s from now for a task in "Work" and lets it fire.
    void scheduleAndFire()
    {
        ReminderScheduling::TaskValues task;
        task.taskId = taskId_;
        task.name = QStringLiteral("Buy milk");
        task.hasList = true;
        task.listName = QStringLiteral("Work");
        task.localNotificationDate = clock_->now().addingTimeInterval(90);
        ReminderScheduling::scheduleNotification(task, service_);
        // Scheduling can pass work between the centre and the main queue, so the centre is drained
        // on both sides of running the queue. Without this the request might not be there yet when
        // it is counted.
        center_->waitUntilIdle();
        clock_->runPending();
        center_->waitUntilIdle();
        ASSERT_EQ(center_->pendingNotificationRequests().size(), 1);
        // Moves to exactly the due instant, 90 s on. The request must fire then and leave the
        // pending list.
        clock_->advance(90);
        EXPECT_TRUE(center_->pendingNotificationRequests().isEmpty());
    }

    ScopedTimeZone berlin_{"Europe/Berlin"};
    dispatch::ScopedVirtualClock clock_;
    bustests::PrivateSessionBus bus_;
    // QDBusConnection has no default constructor, so this is an unconnected placeholder until
    // SetUp assigns the client.
    QDBusConnection client_{QString()};
    QTemporaryDir dir_;
    std::shared_ptr<RecordingBannerPresenter> banner_;
    std::shared_ptr<DesktopNotificationDelivery> delivery_;
    std::shared_ptr<UserNotificationCenter> center_;
    std::shared_ptr<notificationtests::RecordingDelegate> delegate_ = std::make_shared<notificationtests::RecordingDelegate>();
    std::shared_ptr<LocalNotificationsService> service_;
    QUuid taskId_ = foundation::makeUuid();
};

TEST_F(ReminderDesktopDeliveryTest, AFiredReminderShowsItsFiveActionsAndTheChosenOneReachesTheDelegate)
{
    // Attached before the reminder fires, so the delivery finds a server to show it.
    bustests::FakeNotificationServer server;
    ASSERT_TRUE(server.attach(bus_.connect(QStringLiteral("fake-server"))));

    scheduleAndFire();
    // Calls over the bus arrive asynchronously, so the test waits for them instead of checking at
    // once.
    ASSERT_TRUE(waitUntil([&] { return server.notifyCalls.size() == 1; }));
    const auto &call = server.notifyCalls.front();
    EXPECT_EQ(call.summary, QStringLiteral("Work"));
    EXPECT_EQ(call.body, QStringLiteral("Buy milk"));
    // The list alternates identifier and label. It opens with the "default" action, whose label is
    // empty, followed by five pairs: twelve strings in all.
    QStringList expectedActions{QStringLiteral("default"), QString()};
    for (const QString &id : kActionIdentifiers)
        expectedActions << id << foundation::localized(id);
    EXPECT_EQ(call.actions, expectedActions);
    // With a server present the banner must stay unused, or the user would see the reminder twice.
    EXPECT_TRUE(banner_->banners().isEmpty());

    // The answer carries the id of the notification just shown, which is how it is matched to its
    // request.
    server.emitActionInvoked(server.lastId, QStringLiteral("kRemindIn1h"));
    ASSERT_TRUE(waitUntil([&] { return !delegate_->responses.empty(); }));
    const NotificationResponse &response = delegate_->responses.front();
    EXPECT_EQ(response.actionIdentifier, QStringLiteral("kRemindIn1h"));
    EXPECT_EQ(response.notification.request.identifier, foundation::uuidString(taskId_));
    EXPECT_EQ(response.notification.request.content.categoryIdentifier, QStringLiteral("remindTask"));
}

TEST_F(ReminderDesktopDeliveryTest, WithoutAServerTheBannerOffersTheSameActions)
{
    scheduleAndFire();
    ASSERT_TRUE(waitUntil([&] { return !banner_->banners().isEmpty(); }));
    QStringList actions;
    // Kept in a local because a range-for over a member of a temporary may not keep that temporary
    // alive.
    const auto banners = banner_->banners();
    for (const NotificationAction &a : banners.front().actions)
        actions << a.identifier;
    EXPECT_EQ(actions, kActionIdentifiers);

    ASSERT_TRUE(banner_->answer(foundation::uuidString(taskId_), QStringLiteral("kRemindCompleteTask")));
    // The banner answers within the process, so the response is there at once and no wait is
    // needed.
    ASSERT_EQ(delegate_->responses.size(), 1u);
    EXPECT_EQ(delegate_->responses.front().actionIdentifier, QStringLiteral("kRemindCompleteTask"));
}

}  // namespace
