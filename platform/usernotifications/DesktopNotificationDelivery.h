#pragma once

#include "platform/usernotifications/IInAppBannerPresenter.h"
#include "platform/usernotifications/INotificationDelivery.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <map>
#include <memory>

namespace usernotifications {

// Shows fired notifications through the desktop's org.freedesktop.Notifications service, with the
// category's actions as buttons when the server offers actions. With no server, or one without
// actions, the in-app banner offers them. Lives on the main thread.
class DesktopNotificationDelivery final : public QObject, public INotificationDelivery {
    Q_OBJECT

public:
    static QString serviceName() { return QStringLiteral("org.freedesktop.Notifications"); }
    static QString objectPath() { return QStringLiteral("/org/freedesktop/Notifications"); }
    static QString interfaceName() { return QStringLiteral("org.freedesktop.Notifications"); }

    DesktopNotificationDelivery(QDBusConnection connection, std::shared_ptr<IInAppBannerPresenter> banner,
                                QObject *parent = nullptr);
    ~DesktopNotificationDelivery() override;

    void deliver(const Notification &notification, const QList<NotificationAction> &actions,
                 ResponseHandler onResponse) override;
    // With no service to list it, the in-app banner shows it.
    void deliverToList(const Notification &notification, const QList<NotificationAction> &actions,
                       ResponseHandler onResponse) override;
    void withdraw(const QStringList &requestIdentifiers) override;

    // The program's desktop entry id (also its icon's name): sent with every notification so
    // the desktop shows it under the program, with its icon. Empty: neither is sent.
    static void setDesktopEntry(const QString &desktopEntry);
    static QString desktopEntry();

    void setBannerPresenter(std::shared_ptr<IInAppBannerPresenter> banner);
    std::shared_ptr<IInAppBannerPresenter> bannerPresenter() const { return banner_; }

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Shown;
    using ShownPtr = std::shared_ptr<Shown>;

    // Takes the request's place: what it showed before is withdrawn.
    ShownPtr track(const Notification &notification, const QList<NotificationAction> &actions, ResponseHandler onResponse);
    void notify(const ShownPtr &shown, const QStringList &capabilities);
    void showBanner(const ShownPtr &shown);
    void answer(const ShownPtr &shown, const QString &actionIdentifier);
    void forget(const ShownPtr &shown);
    void closeOnServer(uint id);
    // Connects the server's signals, once, before the first notification goes to it.
    void listen();

    QDBusConnection connection_;
    std::shared_ptr<IInAppBannerPresenter> banner_;
    std::map<uint, ShownPtr> byServerId_;
    QHash<QString, ShownPtr> byRequest_;
    bool listening_ = false;
};

}  // namespace usernotifications
