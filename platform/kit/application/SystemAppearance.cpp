/*
 * Answers whether the desktop prefers light or dark without blocking the asking thread on the bus.
 * One thread wins the right to ask the portal, subscribes to its changes and stores the reply in
 * an atomic, which style() reads at once. style() also records what it handed out, and settle(),
 * queued to the object's own thread after the read or called on a change signal, compares that
 * record with the stored answer and emits styleChanged if they differ. A provider, once set,
 * bypasses the portal's answer.
 */
#include "platform/kit/application/SystemAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QThreadPool>

namespace kit {
namespace {
const char *const portalService = "org.freedesktop.portal.Desktop";
const char *const portalPath = "/org/freedesktop/portal/desktop";
const char *const settingsInterface = "org.freedesktop.portal.Settings";
const char *const appearanceGroup = "org.freedesktop.appearance";
const char *const colorSchemeKey = "color-scheme";
// Applies to each call, so trying both methods can hold the reading thread for about 600 ms.
constexpr int portalTimeoutMs = 300;

// The portal wraps the value in one variant (ReadOne) or two (the older Read).
QVariant unwrap(QVariant v)
{
    // Peels however many layers there are; a value that is not wrapped comes back unchanged.
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

}  // namespace

UserInterfaceStyle SystemAppearance::styleFromPortalValue(const QVariant &value)
{
    const QVariant v = unwrap(value);
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    // toUInt() also succeeds on the text "1", so strings are ruled out by type: a wrapped uint 1
    // gives dark, while 2 or the string "1" gives light.
    return ok && v.typeId() != QMetaType::QString && scheme == 1 ? UserInterfaceStyle::dark : UserInterfaceStyle::light;
}

SystemAppearance &SystemAppearance::shared()
{
    // Never deleted, so a pool thread still reading the portal at exit does not lose the object
    // under it.
    static SystemAppearance *appearance = new SystemAppearance;
    return *appearance;
}

SystemAppearance::SystemAppearance() = default;

UserInterfaceStyle SystemAppearance::portalStyle() const
{
    return portalAnswer_.load() == int(UserInterfaceStyle::dark) ? UserInterfaceStyle::dark : UserInterfaceStyle::light;
}

UserInterfaceStyle SystemAppearance::style()
{
    // An unspecified style from the provider becomes light, and handedOut_ is left alone, since it
    // tracks portal answers only.
    if (provider_)
        return provider_() == UserInterfaceStyle::dark ? UserInterfaceStyle::dark : UserInterfaceStyle::light;
    // Nobody asked ahead (a program without the start's helper, a test): asked now, off this thread.
    if (!portalAsked_.load())
        QThreadPool::globalInstance()->start([this] { readPortalHere(); });
    handedOut_ = portalStyle();
    return *handedOut_;
}

void SystemAppearance::setStyleProvider(std::function<UserInterfaceStyle()> provider)
{
    // Both calls go through style(), so without a provider they can start the portal read and
    // update handedOut_.
    const UserInterfaceStyle before = style();
    provider_ = std::move(provider);
    const UserInterfaceStyle after = style();
    if (before != after)
        emit styleChanged(after);
}

void SystemAppearance::settle()
{
    // With nothing handed out there is nobody to correct. If light was handed out and dark
    // arrives, the signal goes out once; a second call finds the two equal.
    if (provider_ || !handedOut_ || *handedOut_ == portalStyle())
        return;
    handedOut_ = portalStyle();
    emit styleChanged(*handedOut_);
}

void SystemAppearance::readPortalHere()
{
    // Test and set are one step: several style() calls may each queue a task before the first one
    // runs, yet only one reads.
    if (portalAsked_.exchange(true))
        return;
    readPortal(QDBusConnection::sessionBus());
}

void SystemAppearance::readPortal(QDBusConnection bus)
{
    // Set here too, for a caller that comes directly with its own bus; style() then starts no
    // second read.
    portalAsked_ = true;
    if (!bus.isConnected())
        return;
    // Listening first: a change made while the answer is on its way is not missed.
    bus.connect(QString::fromLatin1(portalService), QString::fromLatin1(portalPath), QString::fromLatin1(settingsInterface),
                QStringLiteral("SettingChanged"), this, SLOT(portalSettingChanged(QDBusMessage)));
    // Read is tried only if ReadOne fails or returns nothing. If both fail, portalAnswer_ keeps
    // its value.
    for (const char *method : {"ReadOne", "Read"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(portalService), QString::fromLatin1(portalPath),
                                                           QString::fromLatin1(settingsInterface), QString::fromLatin1(method));
        call << QString::fromLatin1(appearanceGroup) << QString::fromLatin1(colorSchemeKey);
        const QDBusMessage reply = bus.call(call, QDBus::Block, portalTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            portalAnswer_.store(int(styleFromPortalValue(reply.arguments().constFirst())));
            break;
        }
    }
    // A window that asked before the answer came follows it.
    QMetaObject::invokeMethod(
        this, [this] { settle(); }, Qt::QueuedConnection);
}

void SystemAppearance::portalSettingChanged(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    // The signal reports every portal setting as group, key and value; others are ignored.
    if (arguments.size() < 3 || arguments.at(0).toString() != QLatin1String(appearanceGroup) ||
        arguments.at(1).toString() != QLatin1String(colorSchemeKey))
        return;
    portalAnswer_.store(int(styleFromPortalValue(arguments.at(2))));
    settle();
}

}  // namespace kit
