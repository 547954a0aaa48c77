#pragma once

#include "platform/usernotifications/Notification.h"
#include "platform/usernotifications/NotificationPresentationOptions.h"
#include "platform/usernotifications/NotificationResponse.h"

#include <functional>
#include <optional>

namespace usernotifications {

class IUserNotificationCenter;

// Receives notifications that fire while the program is in front, and the user's answers.
// Called on the main thread; every completion handler must be called once.
class UserNotificationCenterDelegate {
public:
    virtual ~UserNotificationCenterDelegate() = default;

    virtual void userNotificationCenterWillPresent(IUserNotificationCenter &center, const Notification &notification,
                                                   std::function<void(NotificationPresentationOptions)> completionHandler)
    {
        (void)center;
        (void)notification;
        completionHandler({});
    }
    virtual void userNotificationCenterDidReceive(IUserNotificationCenter &center, const NotificationResponse &response,
                                                  std::function<void()> completionHandler)
    {
        (void)center;
        (void)response;
        completionHandler();
    }
    virtual void userNotificationCenterOpenSettingsFor(IUserNotificationCenter &center,
                                                       const std::optional<Notification> &notification)
    {
        (void)center;
        (void)notification;
    }
};

}  // namespace usernotifications
