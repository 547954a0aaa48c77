#pragma once

#include "platform/usernotifications/INotificationDelivery.h"
#include "platform/usernotifications/NotificationRequest.h"
#include "platform/usernotifications/UserNotificationCenterDelegate.h"
#include "platform/foundation/Date.h"

#include <QDateTime>
#include <QTimeZone>

#include <vector>

namespace notificationtests {

using namespace usernotifications;

// An instant given as a UTC reading.
inline foundation::Date utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return foundation::Date::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()));
}

// A wall-clock reading carries no zone, unlike utc(). Which instant it names depends on the zone
// in force: 09:00 on a June day in Berlin is utc(..., 7, 0).
inline CalendarNotificationTrigger reading(int y, int mo, int d, int h, int mi, int s = 0, bool repeats = false)
{
    return CalendarNotificationTrigger{DateComponents{y, mo, d, h, mi, s}, repeats};
}

// Everything but identifier, trigger and category is fixed, so two requests built with the same
// arguments compare equal. The default category has to match a registered one for its actions to
// be delivered.
inline NotificationRequest request(const QString &identifier, const CalendarNotificationTrigger &trigger,
                                   const QString &category = QStringLiteral("remindTask"))
{
    NotificationRequest r;
    r.identifier = identifier;
    r.content.title = QStringLiteral("Inbox");
    r.content.body = QStringLiteral("Buy milk");
    r.content.sound = NotificationSound::defaultSound();
    r.content.badge = 1;
    r.content.categoryIdentifier = category;
    r.trigger = trigger;
    return r;
}

// Keeps what the centre delivers, with the instant it was delivered at.
class RecordingDelivery final : public INotificationDelivery {
public:
    struct Delivered {
        Notification notification;
        QList<NotificationAction> actions;
        // Kept uncalled, so a test can play the user's answer at a moment it chooses.
        ResponseHandler onResponse;
    };

    void deliver(const Notification &notification, const QList<NotificationAction> &actions,
                 ResponseHandler onResponse) override
    {
        delivered.push_back({notification, actions, std::move(onResponse)});
    }
    void withdraw(const QStringList &requestIdentifiers) override { withdrawn.append(requestIdentifiers); }

    // Identifiers in order of delivery, with duplicates kept, so a comparison also catches a
    // request that fired twice.
    QStringList identifiers() const
    {
        QStringList ids;
        for (const auto &d : delivered)
            ids << d.notification.request.identifier;
        return ids;
    }

    std::vector<Delivered> delivered;
    QStringList withdrawn;
};

// Answers will-present with fixed options and keeps what it is told.
class RecordingDelegate final : public UserNotificationCenterDelegate {
public:
    void userNotificationCenterWillPresent(IUserNotificationCenter &, const Notification &notification,
                                           std::function<void(NotificationPresentationOptions)> completionHandler) override
    {
        presented.push_back(notification);
        // Answers before returning, with whatever options the test has set by then; the default is
        // an empty set.
        completionHandler(presentationOptions);
    }
    void userNotificationCenterDidReceive(IUserNotificationCenter &, const NotificationResponse &response,
                                          std::function<void()> completionHandler) override
    {
        responses.push_back(response);
        // The hook is optional. It runs after the response is stored and before completion is
        // reported.
        if (onResponse)
            onResponse(response);
        completionHandler();
    }

    NotificationPresentationOptions presentationOptions;
    std::vector<Notification> presented;
    std::vector<NotificationResponse> responses;
    std::function<void(const NotificationResponse &)> onResponse;
};

}  // namespace notificationtests
