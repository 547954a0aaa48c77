#pragma once

#include "platform/usernotifications/CallbackQueue.h"
#include "platform/usernotifications/INotificationDelivery.h"
#include "platform/usernotifications/IUserNotificationCenter.h"
#include "platform/usernotifications/PendingRequestStore.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace usernotifications {

// The program's notification centre: pending requests kept on disk, fired on the dispatch clock
// when the wall clock shows their trigger, handed to a delivery, answers sent to the delegate.
// A request whose time passed while the program was not running fires once after start.
class UserNotificationCenter final : public IUserNotificationCenter,
                                     public std::enable_shared_from_this<UserNotificationCenter> {
public:
    static QString appGroupIdentifier() { return QStringLiteral("group.com.palvertin.quillory.sharingForTodayExtension"); }
    // The file in the app-group container.
    static QString defaultStorageFile();

    // The program's centre, built on first use on the session bus (call from the main thread),
    // unless one was installed.
    static std::shared_ptr<UserNotificationCenter> current();
    static void setCurrent(std::shared_ptr<UserNotificationCenter> center);

    // Loads what `storageFile` holds; the first check of due requests runs on the main queue's next turn.
    static std::shared_ptr<UserNotificationCenter> create(const QString &storageFile,
                                                          std::shared_ptr<INotificationDelivery> delivery);
    ~UserNotificationCenter() override;

    void setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate) override;
    std::shared_ptr<UserNotificationCenterDelegate> delegate() const override;

    void setNotificationCategories(const QList<NotificationCategory> &categories) override;
    QList<NotificationCategory> notificationCategories() const override;

    // No one is asked on the desktop: a first request grants; a recorded answer stands.
    void requestAuthorization(AuthorizationOptions options, AuthorizationHandler completionHandler) override;
    void getNotificationSettings(SettingsHandler completionHandler) override;

    // A trigger whose time has already passed never fires: the request replaces any pending one
    // of its identifier and is then dropped, as it has no next date.
    void add(const NotificationRequest &request, AddHandler completionHandler = {}) override;
    void getPendingNotificationRequests(PendingHandler completionHandler) override;
    QList<NotificationRequest> pendingNotificationRequests() const override;
    void removePendingNotificationRequests(const QStringList &identifiers) override;
    void removeAllPendingNotificationRequests() override;

    void getDeliveredNotifications(DeliveredHandler completionHandler) override;
    void removeDeliveredNotifications(const QStringList &identifiers) override;
    void removeAllDeliveredNotifications() override;

    // While the program is in front, firing notifications go to the delegate's will-present first.
    void setApplicationActive(bool active);
    bool isApplicationActive() const;
    // The user's choice, kept with the pending requests.
    void setAuthorizationStatus(AuthorizationStatus status);

    std::shared_ptr<INotificationDelivery> delivery() const { return delivery_; }
    // Waits until every completion handler queued so far (and those they queue) has run.
    void waitUntilIdle();

private:
    UserNotificationCenter(const QString &storageFile, std::shared_ptr<INotificationDelivery> delivery);

    bool persistLocked();
    void reschedule();
    void evaluate(std::uint64_t generation);
    void fire(const NotificationRequest &request);
    void present(const Notification &notification, NotificationPresentationOptions options);
    void handleResponse(const NotificationResponse &response);
    QList<NotificationAction> actionsFor(const NotificationRequest &request) const;
    void onMain(std::function<void()> block);

    mutable std::mutex mutex_;
    PendingRequestStore store_;
    PendingRequestStore::State state_;
    QList<NotificationCategory> categories_;
    QList<Notification> delivered_;
    std::weak_ptr<UserNotificationCenterDelegate> delegate_;
    std::shared_ptr<INotificationDelivery> delivery_;
    bool active_ = false;
    std::uint64_t generation_ = 0;
    CallbackQueue callbacks_;
};

}  // namespace usernotifications
