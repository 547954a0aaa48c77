/*
 * Stands in for the notification centre in tests: it keeps a record of the calls made to it and
 * answers them from state the test sets. One mutex guards the records, the settable answers and
 * the lists of pending and delivered notifications. Completion handlers are given their answer as
 * it stood at the time of the call and run through callbacks_, not inside the call, so a test
 * calls waitUntilIdle() before it checks what they did.
 */
#include "tests/support/doubles/RecordingNotificationCenter.h"

namespace usernotifications {

RecordingNotificationCenter::RecordingNotificationCenter() = default;

void RecordingNotificationCenter::setAuthorizationStatus(AuthorizationStatus status)
{
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
}

// The error stays in force for every later add() until it is set again; nullopt lets adds succeed.
void RecordingNotificationCenter::setAddError(std::optional<NotificationError> error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    addError_ = std::move(error);
}

// Only this puts anything in the delivered list: a pending request does not move there by itself,
// and one with the same identifier stays pending.
void RecordingNotificationCenter::addDelivered(const Notification &notification)
{
    std::lock_guard<std::mutex> lock(mutex_);
    delivered_.append(notification);
}

QList<AuthorizationOptions> RecordingNotificationCenter::authorizationRequests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return authorizationRequests_;
}

int RecordingNotificationCenter::settingsRequestCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return settingsRequests_;
}

QList<NotificationRequest> RecordingNotificationCenter::addedRequests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return added_;
}

QList<QStringList> RecordingNotificationCenter::pendingRemovals() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pendingRemovals_;
}

QList<QStringList> RecordingNotificationCenter::deliveredRemovals() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return deliveredRemovals_;
}

void RecordingNotificationCenter::waitUntilIdle()
{
    callbacks_.waitUntilIdle();
}

void RecordingNotificationCenter::setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate)
{
    std::lock_guard<std::mutex> lock(mutex_);
    delegate_ = std::move(delegate);
}

// Only a weak reference is kept, so this gives null once the delegate's owner has let it go.
std::shared_ptr<UserNotificationCenterDelegate> RecordingNotificationCenter::delegate() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return delegate_.lock();
}

void RecordingNotificationCenter::setNotificationCategories(const QList<NotificationCategory> &categories)
{
    std::lock_guard<std::mutex> lock(mutex_);
    categories_ = categories;
}

QList<NotificationCategory> RecordingNotificationCenter::notificationCategories() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return categories_;
}

// Asking never changes the status: the answer is true only if the test has already set it to
// authorized, and no error is ever reported. The request is recorded even without a handler.
void RecordingNotificationCenter::requestAuthorization(AuthorizationOptions options, AuthorizationHandler completionHandler)
{
    bool granted = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        authorizationRequests_.append(options);
        granted = status_ == AuthorizationStatus::authorized;
    }
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), granted] { completionHandler(granted, std::nullopt); });
}

void RecordingNotificationCenter::getNotificationSettings(SettingsHandler completionHandler)
{
    NotificationSettings settings;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++settingsRequests_;
        settings.authorizationStatus = status_;
    }
    // The handler is queued after the lock is released, so it can call back into this object
    // without blocking on the mutex.
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), settings] { completionHandler(settings); });
}

void RecordingNotificationCenter::add(const NotificationRequest &request, AddHandler completionHandler)
{
    std::optional<NotificationError> error;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the outcome is known, so addedRequests() also holds the requests that
        // were refused, while pending_ holds only accepted ones.
        added_.append(request);
        error = addError_;
        if (!error) {
            // A request with a known identifier replaces the old one and goes to the end: with a
            // and b pending, adding a again leaves b, a.
            pending_.removeIf([&](const NotificationRequest &r) { return r.identifier == request.identifier; });
            pending_.append(request);
        }
    }
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), error] { completionHandler(error); });
}

void RecordingNotificationCenter::getPendingNotificationRequests(PendingHandler completionHandler)
{
    // The capture takes its copy of the list now, so later adds and removals do not show in it.
    // pendingNotificationRequests() locks the mutex itself, so it must not be held here.
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), pending = pendingNotificationRequests()] {
            completionHandler(pending);
        });
}

QList<NotificationRequest> RecordingNotificationCenter::pendingNotificationRequests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_;
}

void RecordingNotificationCenter::removePendingNotificationRequests(const QStringList &identifiers)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The identifiers are recorded as they were passed, including those that match nothing
    // pending.
    pendingRemovals_.append(identifiers);
    pending_.removeIf([&](const NotificationRequest &r) { return identifiers.contains(r.identifier); });
}

void RecordingNotificationCenter::removeAllPendingNotificationRequests()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded as one removal that names everything pending at this moment, or as an empty list if
    // nothing was, so the call leaves a trace either way.
    QStringList all;
    for (const NotificationRequest &r : pending_)
        all << r.identifier;
    pendingRemovals_.append(all);
    pending_.clear();
}

void RecordingNotificationCenter::getDeliveredNotifications(DeliveredHandler completionHandler)
{
    QList<Notification> delivered;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delivered = delivered_;
    }
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), delivered] { completionHandler(delivered); });
}

void RecordingNotificationCenter::removeDeliveredNotifications(const QStringList &identifiers)
{
    std::lock_guard<std::mutex> lock(mutex_);
    deliveredRemovals_.append(identifiers);
    // A delivered notification is matched by its request's identifier, so several that share one
    // go together.
    delivered_.removeIf([&](const Notification &n) { return identifiers.contains(n.request.identifier); });
}

void RecordingNotificationCenter::removeAllDeliveredNotifications()
{
    std::lock_guard<std::mutex> lock(mutex_);
    QStringList all;
    for (const Notification &n : delivered_)
        all << n.request.identifier;
    deliveredRemovals_.append(all);
    delivered_.clear();
}

}  // namespace usernotifications
