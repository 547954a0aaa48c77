#pragma once

#include "platform/usernotifications/AuthorizationOptions.h"
#include "platform/usernotifications/Notification.h"
#include "platform/usernotifications/NotificationCategory.h"
#include "platform/usernotifications/NotificationError.h"
#include "platform/usernotifications/NotificationRequest.h"
#include "platform/usernotifications/NotificationSettings.h"
#include "platform/usernotifications/UserNotificationCenterDelegate.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace usernotifications {

// The program's notification centre. Callable from any thread; completion handlers run on a
// queue of the centre, never on the caller's stack and never on the main queue.
class IUserNotificationCenter {
public:
    using AuthorizationHandler = std::function<void(bool granted, std::optional<NotificationError> error)>;
    using SettingsHandler = std::function<void(NotificationSettings settings)>;
    using AddHandler = std::function<void(std::optional<NotificationError> error)>;
    using PendingHandler = std::function<void(QList<NotificationRequest> requests)>;
    using DeliveredHandler = std::function<void(QList<Notification> notifications)>;

    virtual ~IUserNotificationCenter() = default;

    virtual void setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate) = 0;
    virtual std::shared_ptr<UserNotificationCenterDelegate> delegate() const = 0;

    // Replaces the whole category set.
    virtual void setNotificationCategories(const QList<NotificationCategory> &categories) = 0;
    virtual QList<NotificationCategory> notificationCategories() const = 0;

    virtual void requestAuthorization(AuthorizationOptions options, AuthorizationHandler completionHandler) = 0;
    virtual void getNotificationSettings(SettingsHandler completionHandler) = 0;

    // A pending request with the same identifier is replaced.
    virtual void add(const NotificationRequest &request, AddHandler completionHandler = {}) = 0;
    virtual void getPendingNotificationRequests(PendingHandler completionHandler) = 0;
    virtual QList<NotificationRequest> pendingNotificationRequests() const = 0;
    // Identifiers are matched exactly.
    virtual void removePendingNotificationRequests(const QStringList &identifiers) = 0;
    virtual void removeAllPendingNotificationRequests() = 0;

    virtual void getDeliveredNotifications(DeliveredHandler completionHandler) = 0;
    virtual void removeDeliveredNotifications(const QStringList &identifiers) = 0;
    virtual void removeAllDeliveredNotifications() = 0;
};

}  // namespace usernotifications
