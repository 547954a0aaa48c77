#pragma once

#include "platform/kit/application/UserInterfaceStyle.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

#include <atomic>
#include <functional>
#include <optional>

class QDBusMessage;

namespace kit {

// The desktop's light/dark preference, for windows that follow the system.
// Read from the desktop portal's "org.freedesktop.appearance" "color-scheme"
// (1 = prefer dark); anything else, or no portal, reads as light.
class SystemAppearance : public QObject {
    Q_OBJECT
public:
    static SystemAppearance &shared();
    // The program has the shared one; a test makes its own, on the main thread.
    SystemAppearance();

    // Always light or dark. Never waits for the portal: until its answer is in, light; a later
    // answer that differs comes as styleChanged.
    UserInterfaceStyle style();

    // Asks the portal on the calling thread, which must not be the main one, and listens for its
    // changes. The program's start does it while the main thread connects to the display, so the
    // answer is there for the first window. Only the first call does anything.
    void readPortalHere();
    // The same on `bus`.
    void readPortal(QDBusConnection bus);

    // The style a portal "color-scheme" value stands for (1 = prefer dark; 0, 2 or anything else = light).
    static UserInterfaceStyle styleFromPortalValue(const QVariant &value);

    // Tests (and headless runs) fix the answer; nullptr goes back to the portal.
    void setStyleProvider(std::function<UserInterfaceStyle()> provider);

signals:
    void styleChanged(kit::UserInterfaceStyle style);

private slots:
    void portalSettingChanged(const QDBusMessage &message);

private:
    UserInterfaceStyle portalStyle() const;
    // On the main thread: a style handed out before the answer came, or the desktop's change.
    void settle();

    std::function<UserInterfaceStyle()> provider_;
    std::atomic<bool> portalAsked_{false};
    // -1 while the portal has not answered.
    std::atomic<int> portalAnswer_{-1};
    // What style() last handed out without a provider (main thread only).
    std::optional<UserInterfaceStyle> handedOut_;
};

}  // namespace kit
