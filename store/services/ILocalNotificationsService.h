#pragma once

#include "platform/usernotifications/IUserNotificationCenter.h"
#include "platform/usernotifications/NotificationRequest.h"
#include "platform/foundation/Date.h"

#include <QString>

#include <functional>
#include <memory>

// The one place that talks to the notification centre about task reminders.
class ILocalNotificationsService {
public:
    virtual ~ILocalNotificationsService() = default;

    virtual std::shared_ptr<usernotifications::IUserNotificationCenter> notificationCenter() const = 0;

    virtual void registerCategories() = 0;
    // The completion runs on the main queue: true exactly when notifications are authorised.
    virtual void checkAuthorization(std::function<void(bool)> completion) = 0;
    virtual void scheduleNotification(const QString &identifier, const QString &title, const QString &body,
                                      foundation::Date date) = 0;
    // Same identifier and content, new time.
    virtual void rescheduleNotification(const usernotifications::NotificationRequest &request, foundation::Date date) = 0;
};
