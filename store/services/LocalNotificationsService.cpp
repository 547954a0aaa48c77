/*
 * Builds reminder requests and hands them to the notification centre once authorisation has been
 * checked. Scheduling and rescheduling both pass through authorizeThenCheck, which asks for
 * permission, reads the resulting settings and comes back on the main queue, where addRequest is
 * finally called. The callbacks share ownership of the centre but hold the service weakly. A
 * refusal or a failed add is printed on the console and not reported to the caller.
 */
#include "store/services/LocalNotificationsService.h"

#include "store/dates/AppCalendar.h"

#include "platform/usernotifications/WallClock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"

using namespace usernotifications;

LocalNotificationsService::LocalNotificationsService(std::shared_ptr<IUserNotificationCenter> notificationCenter)
    : notificationCenter_(std::move(notificationCenter))
{
}

std::shared_ptr<IUserNotificationCenter> LocalNotificationsService::notificationCenter() const
{
    return notificationCenter_;
}

void LocalNotificationsService::registerCategories()
{
    // The array order is the order of the category's actions. Each identifier is also the key its
    // button title is localised by, so renaming one needs a matching entry in the string table.
    const QString identifiers[] = {completeTaskActionIdentifier, remindIn15mActionIdentifier, remindIn30mActionIdentifier,
                                   remindIn1hActionIdentifier, remindTomorrowActionIdentifier};
    NotificationCategory category;
    category.identifier = categoryIdentifier;
    for (const QString &identifier : identifiers)
        category.actions.append(NotificationAction{identifier, foundation::localized(identifier), {}});
    notificationCenter_->setNotificationCategories({category});
}

void LocalNotificationsService::checkCenterAuthorization(const std::shared_ptr<IUserNotificationCenter> &center,
                                                   std::function<void(bool)> completion)
{
    center->getNotificationSettings([completion = std::move(completion)](NotificationSettings settings) {
        // Just the exact status `authorized` counts as true; any other status gives false.
        const bool authorized = settings.authorizationStatus == AuthorizationStatus::authorized;
        // The hop to the main queue makes the completion independent of the thread the centre
        // answers on.
        dispatch::Queue::main().async([completion, authorized] { completion(authorized); });
    });
}

void LocalNotificationsService::checkAuthorization(std::function<void(bool)> completion)
{
    checkCenterAuthorization(notificationCenter_, std::move(completion));
}

void LocalNotificationsService::authorizeThenCheck(const std::shared_ptr<IUserNotificationCenter> &center,
                                                   std::function<void(bool)> decide)
{
    const AuthorizationOptions options =
        AuthorizationOption::alert | AuthorizationOption::badge | AuthorizationOption::sound;
    // Both the answer and the error are left unnamed: the settings read next decide, so an earlier
    // refusal and a fresh one take the same path. Capturing the centre keeps it alive until the
    // answer arrives.
    center->requestAuthorization(options, [center, decide = std::move(decide)](bool, std::optional<NotificationError>) {
        checkCenterAuthorization(center, decide);
    });
}

void LocalNotificationsService::scheduleNotification(const QString &identifier, const QString &title,
                                                     const QString &body, foundation::Date date)
{
    // A permission question may stay open for long, and the weak pointer keeps it from prolonging
    // the service's life. If the service is gone, or was not owned by a shared_ptr in the first
    // place, lock() gives null and no request is added.
    std::weak_ptr<LocalNotificationsService> weakSelf = weak_from_this();
    authorizeThenCheck(notificationCenter_, [weakSelf, identifier, title, body, date](bool authorized) {
        if (!authorized) {
            foundation::print(QStringLiteral("Local notifications unavailable"));
            return;
        }
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Content and trigger are made after the check, so the time zone used is the calendar's at
        // this moment, not at the time of the call.
        self->addRequest(NotificationRequest{identifier, makeContent(title, body), makeTrigger(date)});
    });
}

void LocalNotificationsService::rescheduleNotification(const NotificationRequest &request, foundation::Date date)
{
    std::weak_ptr<LocalNotificationsService> weakSelf = weak_from_this();
    authorizeThenCheck(notificationCenter_, [weakSelf, request, date](bool authorized) {
        if (!authorized) {
            foundation::print(QStringLiteral("Local notifications unavailable"));
            return;
        }
        CalendarNotificationTrigger trigger = makeTrigger(date);
        // makeTrigger yields a trigger that does not repeat, so the old request's flag is carried
        // over; a request without a trigger becomes a single one. Identifier and content are
        // reused as they are.
        trigger.repeats = request.trigger ? request.trigger->repeats : false;
        auto self = weakSelf.lock();
        if (!self)
            return;
        self->addRequest(NotificationRequest{request.identifier, request.content, trigger});
    });
}

void LocalNotificationsService::addRequest(const NotificationRequest &request)
{
    notificationCenter_->add(request, [](std::optional<NotificationError> error) {
        if (error)
            foundation::print(QStringLiteral("Error ") + error->localizedDescription);
    });
}

NotificationContent LocalNotificationsService::makeContent(const QString &title, const QString &body)
{
    NotificationContent content;
    content.title = title;
    content.body = body;
    content.sound = NotificationSound::defaultSound();
    // A fixed number, not a count: three delivered reminders still ask for a badge of 1.
    content.badge = 1;
    content.categoryIdentifier = categoryIdentifier;
    return content;
}

// Turns an instant into wall-clock components, with repeats off. For example, 09:00 UTC becomes
// 12:00 when the calendar's zone is three hours ahead of UTC.
CalendarNotificationTrigger LocalNotificationsService::makeTrigger(foundation::Date date)
{
    // Read in the zone of the app's calendar, the one the task's times were chosen in.
    return CalendarNotificationTrigger{WallClock::components(date, AppCalendar::current().timeZoneId()), false};
}
