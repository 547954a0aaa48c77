#include "app/AppDelegate.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/application/Application.h"
#include "platform/usernotifications/DesktopNotificationDelivery.h"
#include "platform/usernotifications/UserNotificationCenter.h"
#include "app/ReminderBanner.h"
#include "shell/core/container/ApplicationContainer.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/services/LocalNotificationsService.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"

using usernotifications::NotificationPresentationOption;

void AppDelegate::userNotificationCenterWillPresent(
    usernotifications::IUserNotificationCenter &center, const usernotifications::Notification &notification,
    std::function<void(usernotifications::NotificationPresentationOptions)> completionHandler)
{
    Q_UNUSED(center) Q_UNUSED(notification)
    kit::Application::shared().setApplicationIconBadgeNumber(0);
    // The task lists refetch on it, once the reminder has been listed.
    dispatch::Queue::main().asyncAfter(1.0, [] {
        foundation::NotificationCenter::defaultCenter().post(NotificationName::willPresentNotification());
    });
    // Listed with its sound; no banner over the window the user is working in.
    completionHandler(NotificationPresentationOption::sound | NotificationPresentationOption::list);
}

void AppDelegate::installReminderBanner(const std::shared_ptr<usernotifications::UserNotificationCenter> &center,
                                        const std::shared_ptr<ReminderBanner> &banner)
{
    if (!center || !banner)
        return;
    const auto desktop = std::dynamic_pointer_cast<usernotifications::DesktopNotificationDelivery>(center->delivery());
    if (!desktop)
        return;
    reminderBanner_ = banner;
    desktop->setBannerPresenter(banner);
    // Due now: the centre delivers each once more, to the desktop if it has come back.
    for (usernotifications::NotificationRequest request : banner->takeUnanswered()) {
        request.trigger.reset();
        center->add(request);
    }
}

std::optional<foundation::Date> AppDelegate::snoozeDate(const QString &actionIdentifier, const foundation::Date &now)
{
    // Minutes and hours are elapsed time; a day is the same clock time on the next calendar day.
    if (actionIdentifier == LocalNotificationsService::remindIn15mActionIdentifier)
        return now.addingTimeInterval(15 * 60);
    if (actionIdentifier == LocalNotificationsService::remindIn30mActionIdentifier)
        return now.addingTimeInterval(30 * 60);
    if (actionIdentifier == LocalNotificationsService::remindIn1hActionIdentifier)
        return AppCalendar::current().adding(CalendarUnit::hour, 1, now);
    if (actionIdentifier == LocalNotificationsService::remindTomorrowActionIdentifier)
        return AppCalendar::current().adding(CalendarUnit::day, 1, now);
    return std::nullopt;
}

void AppDelegate::userNotificationCenterDidReceive(usernotifications::IUserNotificationCenter &center,
                                                   const usernotifications::NotificationResponse &response,
                                                   std::function<void()> completionHandler)
{
    Q_UNUSED(center)
    kit::Application::shared().setApplicationIconBadgeNumber(0);
    const QString &action = response.actionIdentifier;
    const usernotifications::NotificationRequest &request = response.notification.request;
    const std::optional<QUuid> taskId = foundation::parseUuid(request.identifier);
    std::optional<foundation::Date> remindAt;

    if (action == usernotifications::NotificationResponse::dismissActionIdentifier()) {
        foundation::print(QStringLiteral("Dismiss Action"));
    } else if (action == usernotifications::NotificationResponse::defaultActionIdentifier()) {
        foundation::print(QStringLiteral("Default Action"));
    } else if (action == LocalNotificationsService::completeTaskActionIdentifier) {
        if (taskId)
            completeTask(*taskId);
        completionHandler();
        return;
    } else if (auto date = snoozeDate(action, dispatch::now())) {
        remindAt = date;
    } else {
        foundation::print(QStringLiteral("Unknown Action"));
    }

    if (taskId && remindAt)
        snooze(*taskId, request, *remindAt);
    completionHandler();
}

void AppDelegate::userNotificationCenterOpenSettingsFor(usernotifications::IUserNotificationCenter &center,
                                                        const std::optional<usernotifications::Notification> &notification)
{
    Q_UNUSED(center) Q_UNUSED(notification)
}

void AppDelegate::completeTask(const QUuid &taskId)
{
    // The store alone: no analytics event and no task-updated broadcast, unlike a tick in a list.
    const std::shared_ptr<CoreDataService> store = applicationDIContainer.localStorage();
    store->persistentContainer()->performBackgroundTask(
        [store, taskId](const objectstore::ContextPtr &context) { store->setDone(context, taskId, true); });
}

void AppDelegate::snooze(const QUuid &taskId, const usernotifications::NotificationRequest &request,
                         const foundation::Date &date)
{
    const std::shared_ptr<CoreDataService> store = applicationDIContainer.localStorage();
    // A task deleted or completed since the reminder was shown gets no new reminder: re-adding
    // the old request would remind the user of something that is gone or done.
    bool open = false;
    store->withTask(taskId, store->persistentContainer()->newBackgroundContext(),
                    [&open](const std::shared_ptr<Task> &task) { open = task && !task->isDone(); });
    if (!open)
        return;
    // Not stored, not rescheduled: the reminder would come back at a time the task does not hold.
    if (!store->setLocalNotificationDate(taskId, date, nullptr, true))
        return;
    applicationDIContainer.localNotificationsService()->rescheduleNotification(request, date);
}
