#pragma once

#include "platform/usernotifications/Notification.h"
#include "platform/usernotifications/NotificationAction.h"
#include "platform/usernotifications/NotificationResponse.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace usernotifications {

// How a fired notification reaches the user. Called on the main thread.
class INotificationDelivery {
public:
    // Called on the main thread, at most once per delivered notification.
    using ResponseHandler = std::function<void(const NotificationResponse &response)>;

    virtual ~INotificationDelivery() = default;

    virtual void deliver(const Notification &notification, const QList<NotificationAction> &actions,
                         ResponseHandler onResponse) = 0;
    // A notification the program asked only to be listed (it is in front): a delivery that has
    // no list to put it in (no desktop service) shows it as it can. None by default.
    virtual void deliverToList(const Notification &notification, const QList<NotificationAction> &actions,
                               ResponseHandler onResponse)
    {
        (void)notification;
        (void)actions;
        (void)onResponse;
    }
    // Takes back what is still showing for these request identifiers; no answer follows.
    virtual void withdraw(const QStringList &requestIdentifiers) = 0;
};

}  // namespace usernotifications
