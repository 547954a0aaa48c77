/*
 * Tests how SystemAppearance takes the desktop's colour scheme from a settings portal on D-Bus,
 * first by a read and then by change signals. The fixture owns a private bus with one connection
 * for the reader and one for a fake portal, which a test must attach before it can be asked. The
 * read runs on a second thread while the main thread waits in waitUntil. Connected lambdas collect
 * each style switch, so the tests can check both the style held and how often it changed.
 */
#include "platform/kit/application/SystemAppearance.h"

#include "tests/platform/usernotifications/PrivateSessionBus.h"

#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

using bustests::waitUntil;
using kit::UserInterfaceStyle;

namespace {

// The desktop portal's Settings, with one colour scheme; emits its change.
class FakePortal final : public QDBusVirtualObject {
public:
    static QString path() { return QStringLiteral("/org/freedesktop/portal/desktop"); }
    static QString interface() { return QStringLiteral("org.freedesktop.portal.Settings"); }

    // The object is registered before the bus name, so whoever sees the name finds the object
    // there; if the first step fails the name is not claimed. The connection is kept because
    // answerHeld() and change() send over it, so attach() has to come first.
    bool attach(QDBusConnection connection)
    {
        connection_ = connection;
        return connection_.registerVirtualObject(path(), this) &&
               connection_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // Returning false tells Qt the call was not handled here.
        if (message.interface() != interface() || message.member() != QStringLiteral("ReadOne"))
            return false;
        ++reads;
        // A held call still counts as a read and still returns true, so Qt sends no error in its
        // place and the caller stays without an answer until answerHeld().
        if (holdAnswers)
            held << message;
        else
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(scheme))));
        return true;
    }
    void answerHeld()
    {
        // The replies carry the scheme as it is now, not as it was when the call came in. The
        // exchange empties the list, so no message is answered twice.
        for (const QDBusMessage &message : std::exchange(held, {}))
            connection_.send(message.createReply(QVariant::fromValue(QDBusVariant(scheme))));
    }
    QString introspect(const QString &) const override { return {}; }

    void change(uint value)
    {
        // Stored before the signal goes out, so a later read agrees with what was announced.
        scheme = value;
        QDBusMessage signal = QDBusMessage::createSignal(path(), interface(), QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(value));
        connection_.send(signal);
    }

    // The tests expect 1 to read as dark and 0 as light.
    uint scheme = 1;
    int reads = 0;
    bool holdAnswers = false;
    QList<QDBusMessage> held;

private:
    QDBusConnection connection_{QString()};
};

class SystemAppearancePortal : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(bus_.address().isEmpty()) << "dbus-daemon did not start"; }

    // As at the program's start: asked on a thread of its own while the main thread goes on.
    void readOnAThread(kit::SystemAppearance &appearance)
    {
        std::atomic_bool done = false;
        std::thread reader([&] {
            appearance.readPortal(client_);
            done = true;
        });
        // EXPECT and not ASSERT, so a timeout still reaches join(); destroying a thread that is
        // still joinable ends the program.
        EXPECT_TRUE(waitUntil([&] { return done.load(); }));
        reader.join();
    }

    // Declared first because both connections are made from it; members are destroyed in reverse,
    // so the bus goes last.
    bustests::PrivateSessionBus bus_;
    QDBusConnection client_ = bus_.connect(QStringLiteral("client"));
    QDBusConnection portalConnection_ = bus_.connect(QStringLiteral("portal"));
    FakePortal portal_;
};

// The answer read at start is there for the first window, and a change on the desktop comes
// through as one switch, both ways.
TEST_F(SystemAppearancePortal, TheFirstWindowHasTheDesktopsStyleAndFollowsItsChanges)
{
    ASSERT_TRUE(portal_.attach(portalConnection_));
    kit::SystemAppearance appearance;
    QList<UserInterfaceStyle> switches;
    QObject::connect(&appearance, &kit::SystemAppearance::styleChanged, [&](UserInterfaceStyle s) { switches << s; });
    readOnAThread(appearance);
    EXPECT_EQ(portal_.reads, 1);
    EXPECT_EQ(appearance.style(), UserInterfaceStyle::dark);

    // The read gave 1, so 0 is a real change and must bring the first switch.
    portal_.change(0);
    ASSERT_TRUE(waitUntil([&] { return !switches.isEmpty(); }));
    EXPECT_EQ(appearance.style(), UserInterfaceStyle::light);
    portal_.change(1);
    ASSERT_TRUE(waitUntil([&] { return switches.size() == 2; }));
    EXPECT_EQ(switches, (QList<UserInterfaceStyle>{UserInterfaceStyle::light, UserInterfaceStyle::dark}));
    EXPECT_EQ(appearance.style(), UserInterfaceStyle::dark);
}

// Without a portal the style is light; a window drawn before a late answer switches once it comes.
TEST_F(SystemAppearancePortal, WithoutAPortalLightAndALateAnswerSwitchesTheWindowsThatAsked)
{
    kit::SystemAppearance none;
    readOnAThread(none);
    EXPECT_EQ(none.style(), UserInterfaceStyle::light);

    ASSERT_TRUE(portal_.attach(portalConnection_));
    kit::SystemAppearance late;
    QList<UserInterfaceStyle> switches;
    QObject::connect(&late, &kit::SystemAppearance::styleChanged, [&](UserInterfaceStyle s) { switches << s; });
    // Set before the reader starts, or its call could be answered at once.
    portal_.holdAnswers = true;
    std::atomic_bool done = false;
    std::thread reader([&] {
        late.readPortal(client_);
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return !portal_.held.isEmpty(); }));
    // Asked while the answer is on its way: light, without waiting for it.
    EXPECT_EQ(late.style(), UserInterfaceStyle::light);
    portal_.answerHeld();
    // Two things are awaited: the read has returned, and the switch has reached the lambda.
    ASSERT_TRUE(waitUntil([&] { return done.load() && !switches.isEmpty(); }));
    reader.join();
    EXPECT_EQ(switches, QList<UserInterfaceStyle>{UserInterfaceStyle::dark});
    EXPECT_EQ(late.style(), UserInterfaceStyle::dark);
}

}  // namespace
