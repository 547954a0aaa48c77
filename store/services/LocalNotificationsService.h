/*
 * Declares the reminder service together with the identifiers that tie its requests to its
 * registered category. registerCategories describes the quick actions to the centre, and
 * makeContent stamps the same category identifier on each request it builds, which is how a
 * notification gets its buttons. The scheduling calls return before permission is known; their
 * work continues in callbacks that end in addRequest.
 */
#pragma once

#include "store/services/ILocalNotificationsService.h"

#include "platform/usernotifications/CalendarNotificationTrigger.h"
#include "platform/usernotifications/NotificationContent.h"

#include <memory>

// Task reminders: the "remindTask" category with its five quick actions, and requests that fire
// once at the reminder's wall-clock time. Create it with std::make_shared: pending work holds it weakly.
class LocalNotificationsService final : public ILocalNotificationsService,
                                        public std::enable_shared_from_this<LocalNotificationsService> {
public:
    // Used both for registering the category and in makeContent; the two have to stay equal or the
    // reminders lose their actions.
    static inline const QString categoryIdentifier = QStringLiteral("remindTask");
    static inline const QString completeTaskActionIdentifier = QStringLiteral("kRemindCompleteTask");
    static inline const QString remindIn15mActionIdentifier = QStringLiteral("kRemindIn15m");
    static inline const QString remindIn30mActionIdentifier = QStringLiteral("kRemindIn30m");
    static inline const QString remindIn1hActionIdentifier = QStringLiteral("kRemindIn1h");
    static inline const QString remindTomorrowActionIdentifier = QStringLiteral("kRemindTomorrow");

    // The centre must not be null, as the methods call it without a check.
    explicit LocalNotificationsService(std::shared_ptr<usernotifications::IUserNotificationCenter> notificationCenter);

    std::shared_ptr<usernotifications::IUserNotificationCenter> notificationCenter() const override;

    void registerCategories() override;
    void checkAuthorization(std::function<void(bool)> completion) override;
    void scheduleNotification(const QString &identifier, const QString &title, const QString &body,
                              foundation::Date date) override;
    void rescheduleNotification(const usernotifications::NotificationRequest &request, foundation::Date date) override;

    // Static, as are makeTrigger and the authorisation helpers, so that they need no live service.
    static usernotifications::NotificationContent makeContent(const QString &title, const QString &body);
    static usernotifications::CalendarNotificationTrigger makeTrigger(foundation::Date date);

private:
    // Asks for authorisation (its answer ignored), then checks it; `decide` runs on the main queue.
    static void authorizeThenCheck(const std::shared_ptr<usernotifications::IUserNotificationCenter> &center,
                                   std::function<void(bool)> decide);
    static void checkCenterAuthorization(const std::shared_ptr<usernotifications::IUserNotificationCenter> &center,
                                         std::function<void(bool)> completion);
    // Reached from the callbacks of authorizeThenCheck, therefore on the main queue.
    void addRequest(const usernotifications::NotificationRequest &request);

    // Pending authorisation callbacks share this pointer, so the centre may outlive the service.
    std::shared_ptr<usernotifications::IUserNotificationCenter> notificationCenter_;
};
