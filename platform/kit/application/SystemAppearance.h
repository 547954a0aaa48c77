#pragma once

#include "platform/kit/application/UserInterfaceStyle.h"

#include <QDBusVariant>
#include <QObject>

#include <functional>

namespace kit {

// The desktop's light/dark preference, for windows that follow the system.
// Read from the desktop portal's "org.freedesktop.appearance" "color-scheme"
// (1 = prefer dark); anything else, or no portal, reads as light.
class SystemAppearance : public QObject {
    Q_OBJECT
public:
    static SystemAppearance &shared();

    // Always light or dark.
    UserInterfaceStyle style();

    // The style a portal "color-scheme" value stands for (1 = prefer dark; 0, 2 or anything else = light).
    static UserInterfaceStyle styleFromPortalValue(const QVariant &value);

    // Tests (and headless runs) fix the answer; nullptr goes back to the portal.
    void setStyleProvider(std::function<UserInterfaceStyle()> provider);

signals:
    void styleChanged(kit::UserInterfaceStyle style);

private slots:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    SystemAppearance();
    UserInterfaceStyle readPortal();
    void setCached(UserInterfaceStyle style);

    std::function<UserInterfaceStyle()> provider_;
    bool portalRead_ = false;
    bool listening_ = false;
    UserInterfaceStyle cached_ = UserInterfaceStyle::light;
};

}  // namespace kit
