#include "platform/kit/application/SystemAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace kit {
namespace {
const char *const portalService = "org.freedesktop.portal.Desktop";
const char *const portalPath = "/org/freedesktop/portal/desktop";
const char *const settingsInterface = "org.freedesktop.portal.Settings";
const char *const appearanceGroup = "org.freedesktop.appearance";
const char *const colorSchemeKey = "color-scheme";
constexpr int portalTimeoutMs = 300;

// The portal wraps the value in one variant (ReadOne) or two (the older Read).
QVariant unwrap(QVariant v)
{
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
    return ok && v.typeId() != QMetaType::QString && scheme == 1 ? UserInterfaceStyle::dark : UserInterfaceStyle::light;
}

SystemAppearance &SystemAppearance::shared()
{
    static SystemAppearance *appearance = new SystemAppearance;
    return *appearance;
}

SystemAppearance::SystemAppearance() = default;

UserInterfaceStyle SystemAppearance::style()
{
    if (provider_)
        return provider_() == UserInterfaceStyle::dark ? UserInterfaceStyle::dark : UserInterfaceStyle::light;
    if (!portalRead_) {
        portalRead_ = true;
        cached_ = readPortal();
    }
    return cached_;
}

void SystemAppearance::setStyleProvider(std::function<UserInterfaceStyle()> provider)
{
    const UserInterfaceStyle before = style();
    provider_ = std::move(provider);
    const UserInterfaceStyle after = style();
    if (before != after)
        emit styleChanged(after);
}

void SystemAppearance::setCached(UserInterfaceStyle s)
{
    const UserInterfaceStyle before = style();
    cached_ = s;
    portalRead_ = true;
    if (!provider_ && before != s)
        emit styleChanged(s);
}

UserInterfaceStyle SystemAppearance::readPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return UserInterfaceStyle::light;
    if (!listening_) {
        listening_ = bus.connect(QString::fromLatin1(portalService), QString::fromLatin1(portalPath),
                                 QString::fromLatin1(settingsInterface), QStringLiteral("SettingChanged"), this,
                                 SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    }
    for (const char *method : {"ReadOne", "Read"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(portalService), QString::fromLatin1(portalPath),
                                                           QString::fromLatin1(settingsInterface), QString::fromLatin1(method));
        call << QString::fromLatin1(appearanceGroup) << QString::fromLatin1(colorSchemeKey);
        const QDBusMessage reply = bus.call(call, QDBus::Block, portalTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return styleFromPortalValue(reply.arguments().constFirst());
    }
    return UserInterfaceStyle::light;
}

void SystemAppearance::portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group == QLatin1String(appearanceGroup) && key == QLatin1String(colorSchemeKey))
        setCached(styleFromPortalValue(value.variant()));
}

}  // namespace kit
