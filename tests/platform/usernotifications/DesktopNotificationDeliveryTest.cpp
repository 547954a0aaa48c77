/*
 * Drives desktop notification delivery against a private message bus and checks what the server
 * receives and which answers come back. A delivered notification goes to the fake server as a
 * Notify call, or to the recording banner presenter when no server is there or the server cannot
 * show actions. Server signals and banner answers both end in the response handler, which the
 * fixture collects in responses_. Bus traffic is asynchronous, so tests wait for a recorded call,
 * and use roundTrip() before claiming that a signal had no effect.
 */
#include "platform/usernotifications/DesktopNotificationDelivery.h"
#include "platform/usernotifications/RecordingBannerPresenter.h"

#include "NotificationTestSupport.h"
#include "PrivateSessionBus.h"

#include <QDBusConnectionInterface>

#include <gtest/gtest.h>

using namespace usernotifications;
using namespace notificationtests;
using bustests::FakeNotificationServer;
using bustests::waitUntil;

namespace {

const QList<NotificationAction> kActions{
    NotificationAction{QStringLiteral("kRemindCompleteTask"), QStringLiteral("Complete"), {}},
    NotificationAction{QStringLiteral("kRemindIn15m"), QStringLiteral("In 15 minutes"), {}},
};

// The delivery instant and the trigger name the same moment at two hours' offset from UTC: 07:00
// UTC is 09:00 on a clock running at UTC+2.
Notification fired(const QString &identifier)
{
    return Notification{utc(2026, 6, 15, 7, 0), request(identifier, reading(2026, 6, 15, 9, 0))};
}

class DesktopNotificationDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus_.address().isEmpty()) << "dbus-daemon did not start";
        client_ = bus_.connect(QStringLiteral("client"));
        ASSERT_TRUE(client_.isConnected());
        banner_ = std::make_shared<RecordingBannerPresenter>();
        delivery_ = std::make_unique<DesktopNotificationDelivery>(client_, banner_);
    }
    // responses_ is declared after delivery_ and so would be destroyed first. Dropping the
    // delivery here ends it while the vector its handlers write to, the server and the bus still
    // exist.
    void TearDown() override { delivery_.reset(); }

    void attachServer()
    {
        // The server gets a connection of its own, so its messages pass through the daemon and
        // arrive at the client from a different sender.
        serverConnection_ = bus_.connect(QStringLiteral("fake-server"));
        ASSERT_TRUE(server_.attach(serverConnection_));
    }
    void deliver(const QString &identifier, const QList<NotificationAction> &actions = kActions)
    {
        delivery_->deliver(fired(identifier), actions, [this](const NotificationResponse &r) { responses_.push_back(r); });
    }
    // Sends a signal and a later call through the bus, so that once the call is answered the
    // signal has been handled too (the bus keeps one sender's messages in order).
    void roundTrip()
    {
        // Calls accumulate over a test, so the wait is for growth beyond this number and not for a
        // fixed total.
        const int before = server_.notifyCalls.size();
        delivery_->deliver(fired(QStringLiteral("sync")), {}, {});
        ASSERT_TRUE(waitUntil([&] { return server_.notifyCalls.size() > before; }));
        // Takes the helper notification back so that it does not stay open beside the one under
        // test.
        delivery_->withdraw({QStringLiteral("sync")});
    }

    // Members are destroyed in reverse order, so the bus declared first outlasts the connections
    // and the server that depend on it.
    bustests::PrivateSessionBus bus_;
    // QDBusConnection has no default constructor. An empty name gives a disconnected placeholder
    // until SetUp assigns the real connection.
    QDBusConnection client_{QString()};
    QDBusConnection serverConnection_{QString()};
    FakeNotificationServer server_;
    std::shared_ptr<RecordingBannerPresenter> banner_;
    std::unique_ptr<DesktopNotificationDelivery> delivery_;
    std::vector<NotificationResponse> responses_;
};

TEST_F(DesktopNotificationDeliveryTest, ActionsBecomeButtonsAndTheChosenOneComesBackOnce)
{
    attachServer();
    deliver(QStringLiteral("A"));
    ASSERT_TRUE(waitUntil([&] { return server_.notifyCalls.size() == 1; }));

    const auto &call = server_.notifyCalls.front();
    EXPECT_EQ(call.appName, QStringLiteral("Quillory"));
    EXPECT_EQ(call.summary, QStringLiteral("Inbox"));
    EXPECT_EQ(call.body, QStringLiteral("Buy milk"));
    // The actions travel as one flat list of key and label pairs. The "default" key with an empty
    // label comes first and stands for a click on the notification itself, followed by the two
    // offered actions in their given order.
    EXPECT_EQ(call.actions, (QStringList{"default", "", "kRemindCompleteTask", "Complete", "kRemindIn15m", "In 15 minutes"}));
    EXPECT_EQ(call.hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("message-new-instant"));
    EXPECT_TRUE(banner_->banners().isEmpty());

    server_.emitActionInvoked(server_.lastId, QStringLiteral("kRemindIn15m"));
    // Servers commonly close a notification once an action is chosen. The closing must not add a
    // dismissal to the answer already given.
    server_.emitNotificationClosed(server_.lastId, 2);
    ASSERT_TRUE(waitUntil([&] { return !responses_.empty(); }));
    // The wait above ends at the first response, perhaps before the close signal is handled. The
    // round trip makes sure that it has been, so a second answer would show in the count.
    roundTrip();
    ASSERT_EQ(responses_.size(), 1u);
    EXPECT_EQ(responses_.front().actionIdentifier, QStringLiteral("kRemindIn15m"));
    EXPECT_EQ(responses_.front().notification.request.identifier, QStringLiteral("A"));
}

TEST_F(DesktopNotificationDeliveryTest, CarriesTheProgramsDesktopEntryAndIconOnlyWhenKnown)
{
    attachServer();
    deliver(QStringLiteral("A"));
    ASSERT_TRUE(waitUntil([&] { return server_.notifyCalls.size() == 1; }));
    EXPECT_FALSE(server_.notifyCalls.back().hints.contains(QStringLiteral("desktop-entry")));
    EXPECT_TRUE(server_.notifyCalls.back().appIcon.isEmpty());

    // The entry is static and applies to deliveries made from here on; A was sent without it, B
    // carries it both as a hint and as the icon.
    DesktopNotificationDelivery::setDesktopEntry(QStringLiteral("com.example.app"));
    deliver(QStringLiteral("B"));
    ASSERT_TRUE(waitUntil([&] { return server_.notifyCalls.size() == 2; }));
    // Cleared before the comparisons so that later tests start without an entry. The recorded call
    // keeps the values it was sent with.
    DesktopNotificationDelivery::setDesktopEntry(QString());
    EXPECT_EQ(server_.notifyCalls.back().hints.value(QStringLiteral("desktop-entry")).toString(), "com.example.app");
    EXPECT_EQ(server_.notifyCalls.back().appIcon, "com.example.app");
}

// One row of the signal table: what the server sends for a shown notification, and the action
// identifier that should reach the handler. An empty expected value means that no response may
// arrive.
struct SignalCase {
    const char *name;
    std::function<void(FakeNotificationServer &, uint id)> send;
    std::optional<QString> expected;  // the action reported, if any
};

class DesktopNotificationSignals : public DesktopNotificationDeliveryTest,
                                   public ::testing::WithParamInterface<SignalCase> {};

TEST_P(DesktopNotificationSignals, MapToTheDelegatesAnswers)
{
    attachServer();
    deliver(QStringLiteral("A"));
    ASSERT_TRUE(waitUntil([&] { return server_.notifyCalls.size() == 1; }));
    // Taken before roundTrip(), whose own Notify call raises lastId. The fake counts up from 40,
    // so A gets 41 and the helper notification 42.
    const uint id = server_.lastId;
    GetParam().send(server_, id);
    // Some rows expect silence, which cannot be waited for directly. After the round trip the
    // signal has been handled, so an empty list is a real result and not just an early look.
    roundTrip();
    if (!GetParam().expected) {
        EXPECT_TRUE(responses_.empty());
        return;
    }
    ASSERT_EQ(responses_.size(), 1u);
    EXPECT_EQ(responses_.front().actionIdentifier, *GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ServerSignals, DesktopNotificationSignals,
    ::testing::Values(
        SignalCase{"click_is_the_default_action",
                   [](FakeNotificationServer &s, uint id) { s.emitActionInvoked(id, QStringLiteral("default")); },
                   NotificationResponse::defaultActionIdentifier()},
        SignalCase{"closed_by_the_user_is_dismiss",
                   [](FakeNotificationServer &s, uint id) { s.emitNotificationClosed(id, 2); },
                   NotificationResponse::dismissActionIdentifier()},
        SignalCase{"expiry_is_no_answer",
                   [](FakeNotificationServer &s, uint id) {
                       // The expiry ends the notification without an answer, and an action that
                       // arrives for the same id afterwards must not produce one either.
                       s.emitNotificationClosed(id, 1);
                       s.emitActionInvoked(id, QStringLiteral("kRemindIn15m"));
                   },
                   std::nullopt},
        SignalCase{"an_action_not_offered_is_ignored",
                   [](FakeNotificationServer &s, uint id) { s.emitActionInvoked(id, QStringLiteral("rm -rf")); },
                   std::nullopt},
        SignalCase{"another_notification_is_ignored",
                   [](FakeNotificationServer &s, uint id) { s.emitActionInvoked(id + 100, QStringLiteral("kRemindIn15m")); },
                   std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DesktopNotificationDeliveryTest, SignalsFromAPeerThatIsNotTheServerAreIgnored)
{
    attachServer();
    deliver(QStringLiteral("A"));
    ASSERT_TRUE(waitUntil([&] { return server_.notifyCalls.size() == 1; }));

    // A connection of its own gives the signal another sender name. Path, interface, id and action
    // key are all valid, so the sender is the one thing that can tell this signal from a real one.
    QDBusConnection intruder = bus_.connect(QStringLiteral("intruder"));
    QDBusMessage forged = QDBusMessage::createSignal(FakeNotificationServer::path(), FakeNotificationServer::interface(),
                                                     QStringLiteral("ActionInvoked"));
    forged << server_.lastId << QStringLiteral("kRemindCompleteTask");
    ASSERT_TRUE(intruder.send(forged));
    // Once the bus has answered the intruder, it has routed the forged signal too.
    ASSERT_TRUE(intruder.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")).value());
    // By now the forged signal is queued for the client ahead of the reply to this later call, so
    // it has been handled when the round trip ends.
    roundTrip();
    EXPECT_TRUE(responses_.empty());
}

TEST_F(DesktopNotificationDeliveryTest, AServerWithoutActionsShowsTheTextAndTheBannerOffersTheActions)
{
    // Set before the server joins the bus, so the first capabilities query already sees a server
    // without "actions".
    server_.capabilities = {QStringLiteral("body")};
    attachServer();
    deliver(QStringLiteral("A"));
    ASSERT_TRUE(waitUntil([&] { return !banner_->banners().isEmpty(); }));
    // The text still goes to the desktop, once and without buttons, while the banner carries the
    // full action list.
    ASSERT_EQ(server_.notifyCalls.size(), 1);
    EXPECT_TRUE(server_.notifyCalls.front().actions.isEmpty());
    EXPECT_EQ(banner_->banners().front().actions, kActions);

    const uint shownId = server_.lastId;
    // Answering the banner runs the response handler directly, so the response is checked without
    // waiting. The closing of the desktop copy crosses the bus and has to be waited for.
    ASSERT_TRUE(banner_->answer(QStringLiteral("A"), QStringLiteral("kRemindCompleteTask")));
    ASSERT_EQ(responses_.size(), 1u);
    EXPECT_EQ(responses_.front().actionIdentifier, QStringLiteral("kRemindCompleteTask"));
    EXPECT_TRUE(waitUntil([&] { return server_.closed.contains(shownId); })) << "the desktop copy is taken back";
}

TEST_F(DesktopNotificationDeliveryTest, MarkupInTheTaskNameIsShownAsText)
{
    // With this capability the server reads the body as markup, so plain text has to be escaped
    // before it is sent.
    server_.capabilities << QStringLiteral("body-markup");
    attachServer();
    auto n = fired(QStringLiteral("A"));
    n.request.content.body = QStringLiteral("<a href=\"x\">pay</a> & <b>rent</b>");
    delivery_->deliver(n, kActions, {});
    ASSERT_TRUE(waitUntil([&] { return server_.notifyCalls.size() == 1; }));
    // Each special character is replaced once: "<a" becomes "&lt;a" and not "&amp;lt;a", while the
    // lone "&" becomes "&amp;".
    EXPECT_EQ(server_.notifyCalls.front().body, QStringLiteral("&lt;a href=&quot;x&quot;&gt;pay&lt;/a&gt; &amp; &lt;b&gt;rent&lt;/b&gt;"));
}

TEST_F(DesktopNotificationDeliveryTest, WithNoServerOnTheBusTheBannerIsShown)
{
    // attachServer() is not called, so nothing owns the notification name and the banner is the
    // fallback for the whole notification.
    deliver(QStringLiteral("A"));
    ASSERT_TRUE(waitUntil([&] { return !banner_->banners().isEmpty(); }));
    const auto banner = banner_->banners().front();
    EXPECT_EQ(banner.request.identifier, QStringLiteral("A"));
    EXPECT_EQ(banner.actions, kActions);

    ASSERT_TRUE(banner_->answer(QStringLiteral("A"), NotificationResponse::defaultActionIdentifier()));
    ASSERT_EQ(responses_.size(), 1u);
    EXPECT_EQ(responses_.front().actionIdentifier, NotificationResponse::defaultActionIdentifier());
}

TEST(DesktopNotificationDeliveryWithoutBus, ShowsTheBannerAtOnce)
{
    auto banner = std::make_shared<RecordingBannerPresenter>();
    // No connection was opened under this name, so the object is disconnected from the start.
    // There is no reply to wait for, and the banner must be up by the time deliver() returns.
    DesktopNotificationDelivery delivery(QDBusConnection(QStringLiteral("no-such-connection")), banner);
    delivery.deliver(fired(QStringLiteral("A")), kActions, {});
    ASSERT_EQ(banner->banners().size(), 1);
    // Withdrawing works by request identifier and takes down the banner too, again without a wait.
    delivery.withdraw({QStringLiteral("A")});
    EXPECT_TRUE(banner->banners().isEmpty());
}

TEST_F(DesktopNotificationDeliveryTest, WithdrawnNotificationsAreClosedAndGiveNoAnswer)
{
    attachServer();
    deliver(QStringLiteral("A"));
    ASSERT_TRUE(waitUntil([&] { return server_.notifyCalls.size() == 1; }));
    const uint id = server_.lastId;

    // The withdrawal names the request; the delivery has to translate it to the id the server
    // handed out, which is what shows up in closed.
    delivery_->withdraw({QStringLiteral("A")});
    ASSERT_TRUE(waitUntil([&] { return server_.closed.contains(id); }));
    // An action that was already on its way when the notification was withdrawn looks like this to
    // the client, and must be dropped.
    server_.emitActionInvoked(id, QStringLiteral("kRemindIn15m"));
    roundTrip();
    EXPECT_TRUE(responses_.empty());
}

}  // namespace
