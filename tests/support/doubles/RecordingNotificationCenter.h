#pragma once

#include "platform/usernotifications/CallbackQueue.h"
#include "platform/usernotifications/IUserNotificationCenter.h"

#include <mutex>

namespace usernotifications {

// An in-memory centre that records what it is asked and answers on its own queue, as the real
// one does. Nothing ever fires. For tests of the layers that schedule.
class RecordingNotificationCenter final : public IUserNotificationCenter {
public:
    RecordingNotificationCenter();

    // How it answers (authorised, and adding succeeds, unless told otherwise).
    void setAuthorizationStatus(AuthorizationStatus status);
    void setAddError(std::optional<NotificationError> error);
    // Puts a notification among the delivered ones.
    void addDelivered(const Notification &notification);

    // What it was asked, in order.
    QList<AuthorizationOptions> authorizationRequests() const;
    int settingsRequestCount() const;
    QList<NotificationRequest> addedRequests() const;
    QList<QStringList> pendingRemovals() const;
    QList<QStringList> deliveredRemovals() const;

    void waitUntilIdle();

    void setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate) override;
    std::shared_ptr<UserNotificationCenterDelegate> delegate() const override;
    void setNotificationCategories(const QList<NotificationCategory> &categories) override;
    QList<NotificationCategory> notificationCategories() const override;
    void requestAuthorization(AuthorizationOptions options, AuthorizationHandler completionHandler) override;
    void getNotificationSettings(SettingsHandler completionHandler) override;
    void add(const NotificationRequest &request, AddHandler completionHandler = {}) override;
    void getPendingNotificationRequests(PendingHandler completionHandler) override;
    QList<NotificationRequest> pendingNotificationRequests() const override;
    void removePendingNotificationRequests(const QStringList &identifiers) override;
    void removeAllPendingNotificationRequests() override;
    void getDeliveredNotifications(DeliveredHandler completionHandler) override;
    void removeDeliveredNotifications(const QStringList &identifiers) override;
    void removeAllDeliveredNotifications() override;

private:
    mutable std::mutex mutex_;
    AuthorizationStatus status_ = AuthorizationStatus::authorized;
    std::optional<NotificationError> addError_;
    std::weak_ptr<UserNotificationCenterDelegate> delegate_;
    QList<NotificationCategory> categories_;
    QList<NotificationRequest> pending_;
    QList<Notification> delivered_;
    QList<AuthorizationOptions> authorizationRequests_;
    int settingsRequests_ = 0;
    QList<NotificationRequest> added_;
    QList<QStringList> pendingRemovals_;
    QList<QStringList> deliveredRemovals_;
    CallbackQueue callbacks_;
};

}  // namespace usernotifications
