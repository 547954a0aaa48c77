/*
 * Takes each request from add through reschedule, evaluate and fire to present, and brings the
 * user's answer back through handleResponse. One mutex guards the stored state, the delivered
 * list, the categories and the delegate; it is released before the delegate or the delivery is
 * called, since both may call back into the centre. Every change to the pending list that is kept
 * calls reschedule, which makes earlier scheduled checks void. Queued work that needs the centre
 * holds it weakly, so it does nothing once the centre is gone. Completion handlers are passed to a
 * callback queue of their own.
 */
#include "platform/usernotifications/UserNotificationCenter.h"

#include "platform/usernotifications/DesktopNotificationDelivery.h"
#include "platform/usernotifications/RecordingBannerPresenter.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <algorithm>

namespace usernotifications {

namespace {
// The clock is looked at again at least this often, so that a changed time zone, a changed
// system time or a suspended machine cannot make a trigger late by more than this.
constexpr double kLongestWaitSeconds = 60.0;

// A static inside a function is built on first use, so callers do not depend on the order in which
// the program's globals are initialised.
std::mutex &currentMutex()
{
    static std::mutex m;
    return m;
}
std::shared_ptr<UserNotificationCenter> &currentCenter()
{
    static std::shared_ptr<UserNotificationCenter> c;
    return c;
}

// Any other status, notDetermined included, shows nothing: a request that fires before
// authorisation is spent silently.
bool mayShow(AuthorizationStatus status)
{
    return status == AuthorizationStatus::authorized || status == AuthorizationStatus::provisional;
}
}  // namespace

QString UserNotificationCenter::defaultStorageFile()
{
    return foundation::Paths::appGroupContainer(appGroupIdentifier()) + QStringLiteral("/PendingNotifications.json");
}

std::shared_ptr<UserNotificationCenter> UserNotificationCenter::current()
{
    // Held through creation, so that two first callers get the same centre. Code run by create()
    // must therefore not call current() or setCurrent(), which take this mutex too.
    std::lock_guard<std::mutex> lock(currentMutex());
    if (!currentCenter()) {
        auto delivery = std::make_shared<DesktopNotificationDelivery>(QDBusConnection::sessionBus(),
                                                                      std::make_shared<RecordingBannerPresenter>());
        currentCenter() = create(defaultStorageFile(), delivery);
        // Let go of the bus connection while Qt is still there to close it.
        qAddPostRoutine([] { setCurrent(nullptr); });
    }
    return currentCenter();
}

void UserNotificationCenter::setCurrent(std::shared_ptr<UserNotificationCenter> center)
{
    std::lock_guard<std::mutex> lock(currentMutex());
    currentCenter() = std::move(center);
}

std::shared_ptr<UserNotificationCenter> UserNotificationCenter::create(const QString &storageFile,
                                                                       std::shared_ptr<INotificationDelivery> delivery)
{
    // The constructor is private, so std::make_shared cannot reach it. Scheduling waits until the
    // shared pointer exists, because weak_from_this() is still empty inside the constructor and
    // the scheduled check would find no centre.
    std::shared_ptr<UserNotificationCenter> center(new UserNotificationCenter(storageFile, std::move(delivery)));
    center->reschedule();
    return center;
}

// Members are initialised in the order the class declares them: store_ has to stay declared before
// state_, which is loaded through it.
UserNotificationCenter::UserNotificationCenter(const QString &storageFile, std::shared_ptr<INotificationDelivery> delivery)
    : store_(storageFile), state_(store_.load()), delivery_(std::move(delivery))
{
}

UserNotificationCenter::~UserNotificationCenter() = default;

void UserNotificationCenter::waitUntilIdle()
{
    callbacks_.waitUntilIdle();
}

// Runs the block at once only on the main thread under a real clock. Under a virtual clock it is
// queued even from the main thread, so a block may run after its caller has returned and must
// capture by value what it uses.
void UserNotificationCenter::onMain(std::function<void()> block)
{
    if (dispatch::Queue::isMainThread() && !dispatch::clock().isVirtual())
        block();
    else
        dispatch::Queue::main().async(std::move(block));
}

// Delegate, categories, authorisation

void UserNotificationCenter::setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Kept weakly: the caller owns the delegate, and delegate() gives null once it has been
    // destroyed.
    delegate_ = std::move(delegate);
}

std::shared_ptr<UserNotificationCenterDelegate> UserNotificationCenter::delegate() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return delegate_.lock();
}

void UserNotificationCenter::setNotificationCategories(const QList<NotificationCategory> &categories)
{
    std::lock_guard<std::mutex> lock(mutex_);
    categories_ = categories;
}

QList<NotificationCategory> UserNotificationCenter::notificationCategories() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return categories_;
}

void UserNotificationCenter::requestAuthorization(AuthorizationOptions options, AuthorizationHandler completionHandler)
{
    (void)options;
    bool granted = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only an undecided status changes. From notDetermined the handler gets true; a stored
        // status other than authorized or provisional stays as it is and gives false.
        if (state_.authorizationStatus == AuthorizationStatus::notDetermined) {
            state_.authorizationStatus = AuthorizationStatus::authorized;
            persistLocked();
        }
        granted = mayShow(state_.authorizationStatus);
    }
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), granted] { completionHandler(granted, std::nullopt); });
}

void UserNotificationCenter::getNotificationSettings(SettingsHandler completionHandler)
{
    NotificationSettings settings;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        settings.authorizationStatus = state_.authorizationStatus;
    }
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), settings] { completionHandler(settings); });
}

void UserNotificationCenter::setAuthorizationStatus(AuthorizationStatus status)
{
    std::lock_guard<std::mutex> lock(mutex_);
    state_.authorizationStatus = status;
    persistLocked();
}

// Pending requests

bool UserNotificationCenter::persistLocked()
{
    // The caller must hold mutex_, as the whole of state_ is read here. A failure is printed and
    // returned; add() undoes its change on false, while the other callers go on with the state in
    // memory.
    if (store_.save(state_))
        return true;
    foundation::print(QStringLiteral("Pending notifications could not be saved: ") + store_.filePath());
    return false;
}

void UserNotificationCenter::add(const NotificationRequest &request, AddHandler completionHandler)
{
    // Stays empty on success; the handler receives it as it stands at the end.
    std::optional<NotificationError> error;
    bool deliverNow = false;
    if (request.identifier.isEmpty()) {
        error = NotificationError{NotificationError::Code::invalidTrigger,
                                  QStringLiteral("A notification request needs an identifier.")};
    } else if (request.trigger && !request.trigger->fireDate()) {
        error = NotificationError{NotificationError::Code::invalidTrigger,
                                  QStringLiteral("The trigger does not name a time on the calendar.")};
    } else {
        std::lock_guard<std::mutex> lock(mutex_);
        // The list to go back to if saving fails. Qt containers share their data until one is
        // changed, so the copy costs little before the removal below.
        const QList<NotificationRequest> before = state_.pending;
        // Removing first keeps identifiers unique: with a and b pending, adding a new b leaves a,
        // then the new b. A request without a trigger also displaces its pending namesake, but is
        // itself delivered now and never joins the list.
        state_.pending.removeIf([&](const NotificationRequest &r) { return r.identifier == request.identifier; });
        if (!request.trigger)
            deliverNow = true;
        else if (request.trigger->nextTriggerDate(dispatch::now()))
            state_.pending.append(request);
        if (!persistLocked()) {
            // A request that would not survive a restart is not taken on.
            state_.pending = before;
            deliverNow = false;
            error = NotificationError{NotificationError::Code::storageFailed,
                                      QStringLiteral("The pending notifications could not be saved.")};
        }
    }
    // Queued instead of fired here, as add() may run on any thread while the delegate expects the
    // main one. The request is captured by value, so it outlives the caller's reference.
    if (deliverNow) {
        std::weak_ptr<UserNotificationCenter> weak = weak_from_this();
        dispatch::Queue::main().async([weak, request] {
            if (auto self = weak.lock())
                self->fire(request);
        });
    }
    // After an error the pending list is what it was, so the check already scheduled still fits
    // it.
    if (!error)
        reschedule();
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), error] { completionHandler(error); });
}

QList<NotificationRequest> UserNotificationCenter::pendingNotificationRequests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_.pending;
}

void UserNotificationCenter::getPendingNotificationRequests(PendingHandler completionHandler)
{
    // The list is captured at the time of the call; requests added or removed before the handler
    // runs do not show in it.
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), pending = pendingNotificationRequests()] {
            completionHandler(pending);
        });
}

void UserNotificationCenter::removePendingNotificationRequests(const QStringList &identifiers)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto removed =
            state_.pending.removeIf([&](const NotificationRequest &r) { return identifiers.contains(r.identifier); });
        // Nothing matched, so the file need not be written and the scheduled check stays valid.
        if (removed == 0)
            return;
        persistLocked();
    }
    reschedule();
}

void UserNotificationCenter::removeAllPendingNotificationRequests()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_.pending.clear();
        persistLocked();
    }
    // With nothing left this schedules no new check, but it still raises the generation, which
    // voids the one outstanding.
    reschedule();
}

// Delivered notifications

void UserNotificationCenter::getDeliveredNotifications(DeliveredHandler completionHandler)
{
    QList<Notification> delivered;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delivered = delivered_;
    }
    if (completionHandler)
        callbacks_.async([completionHandler = std::move(completionHandler), delivered] { completionHandler(delivered); });
}

void UserNotificationCenter::removeDeliveredNotifications(const QStringList &identifiers)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delivered_.removeIf([&](const Notification &n) { return identifiers.contains(n.request.identifier); });
    }
    // The delivery itself is captured, not the centre, so the withdrawal goes ahead even if the
    // centre is destroyed before the block runs. Identifiers without an entry in the delivered
    // list are passed on too.
    auto delivery = delivery_;
    onMain([delivery, identifiers] {
        if (delivery)
            delivery->withdraw(identifiers);
    });
}

void UserNotificationCenter::removeAllDeliveredNotifications()
{
    // Collected under the lock and removed after it, since removeDeliveredNotifications() locks
    // again. A notification delivered in between stays, unless it shares an identifier with one
    // collected.
    QStringList identifiers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Notification &n : delivered_)
            identifiers << n.request.identifier;
    }
    removeDeliveredNotifications(identifiers);
}

// Firing

void UserNotificationCenter::setApplicationActive(bool active)
{
    std::lock_guard<std::mutex> lock(mutex_);
    active_ = active;
}

bool UserNotificationCenter::isApplicationActive() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return active_;
}

void UserNotificationCenter::reschedule()
{
    std::optional<foundation::Date> earliest;
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Raised before the early return below, so even an empty list cancels older checks. If a
        // check carries 5 and a change raises the count to 6, evaluate(5) returns without doing
        // anything.
        generation = ++generation_;
        for (const NotificationRequest &r : state_.pending) {
            // Stored readings are re-read in the zone in force now.
            std::optional<foundation::Date> date = r.trigger ? r.trigger->fireDate() : std::nullopt;
            if (date && (!earliest || *date < *earliest))
                earliest = date;
        }
    }
    if (!earliest)
        return;
    // A request due in 150 seconds is checked after 60, 120 and 150 seconds, each check that finds
    // nothing due scheduling the next. One overdue by 10 seconds gives a wait of 0, not a negative
    // one.
    const double wait = std::clamp(earliest->timeIntervalSince(dispatch::now()), 0.0, kLongestWaitSeconds);
    std::weak_ptr<UserNotificationCenter> weak = weak_from_this();
    dispatch::clock().scheduleOnMain(wait, [weak, generation] {
        if (auto self = weak.lock())
            self->evaluate(generation);
    });
}

void UserNotificationCenter::evaluate(std::uint64_t generation)
{
    QList<NotificationRequest> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (generation != generation_)
            return;  // a later change scheduled its own check
        // Read once, so that the whole batch is judged against the same instant.
        const foundation::Date now = dispatch::now();
        QList<std::pair<foundation::Date, NotificationRequest>> firing;
        // One pass both removes and collects: due requests are copied to `firing` as they leave
        // the list.
        const auto removed = state_.pending.removeIf([&](const NotificationRequest &r) {
            std::optional<foundation::Date> date = r.trigger ? r.trigger->fireDate() : std::nullopt;
            if (!date)
                return true;  // cannot fire any more
            // A date equal to now is due. With now at 100, requests for 90 and 100 fire and one
            // for 130 stays.
            if (*date > now)
                return false;
            firing.append({*date, r});
            return true;
        });
        if (removed > 0)
            persistLocked();
        // Oldest first, and requests with equal dates keep their order in the pending list: A at
        // 30, B at 10 and C at 30 fire as B, A, C.
        std::stable_sort(firing.begin(), firing.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &f : firing)
            due.append(f.second);
    }
    // Saved before delivery: a crash while showing cannot make a request fire twice.
    for (const NotificationRequest &r : due)
        fire(r);
    // Each check is scheduled for a single run, so the next has to be set up here. If the delegate
    // added a request during fire(), this call replaces the check made then and covers the new
    // request as well.
    reschedule();
}

QList<NotificationAction> UserNotificationCenter::actionsFor(const NotificationRequest &request) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The first category with the identifier wins; without a match the notification gets no
    // actions. The list is returned by value, as the lock ends with this call.
    for (const NotificationCategory &c : categories_) {
        if (c.identifier == request.content.categoryIdentifier)
            return c.actions;
    }
    return {};
}

void UserNotificationCenter::fire(const NotificationRequest &request)
{
    std::shared_ptr<UserNotificationCenterDelegate> delegate;
    bool active = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!mayShow(state_.authorizationStatus))
            return;  // not allowed to show anything: the request is spent
        // The shared pointer keeps the delegate alive through the call below, even if its owner
        // lets go meanwhile.
        delegate = delegate_.lock();
        active = active_;
    }
    // Stamped with the moment of firing, not the trigger's date, which may be long past after a
    // restart.
    const Notification notification{dispatch::now(), request};
    const NotificationPresentationOptions everything =
        NotificationPresentationOption::banner | NotificationPresentationOption::list | NotificationPresentationOption::sound;
    // Nobody to ask: in the background, or without a delegate, all three options apply.
    if (!active || !delegate) {
        present(notification, everything);
        return;
    }
    // The delegate may answer later and from another thread, so the handler goes back through
    // onMain() and looks for the centre at each step. Answering with no options, as the default
    // delegate does, means the notification is neither listed nor delivered.
    std::weak_ptr<UserNotificationCenter> weak = weak_from_this();
    delegate->userNotificationCenterWillPresent(*this, notification, [weak, notification](NotificationPresentationOptions options) {
        auto self = weak.lock();
        if (!self)
            return;
        self->onMain([weak, notification, options] {
            if (auto s = weak.lock())
                s->present(notification, options);
        });
    });
}

void UserNotificationCenter::present(const Notification &notification, NotificationPresentationOptions options)
{
    // Banner or alert leads to deliver(), list alone to deliverToList(). Sound alone, or no
    // option, leaves no entry and reaches no delivery.
    const bool visible = options.testAnyFlags(NotificationPresentationOption::banner | NotificationPresentationOption::alert);
    if (visible || options.testFlag(NotificationPresentationOption::list)) {
        // Recorded before delivery, so that an answer arriving at once finds the entry to remove.
        // The lock ends with this block because actionsFor() takes it again.
        std::lock_guard<std::mutex> lock(mutex_);
        delivered_.removeIf([&](const Notification &n) { return n.request.identifier == notification.request.identifier; });
        delivered_.append(notification);
    }
    if (!delivery_)
        return;
    // The centre owns the delivery, which may keep this callback; a strong pointer here could form
    // a cycle that keeps both alive.
    std::weak_ptr<UserNotificationCenter> weak = weak_from_this();
    auto respond = [weak](const NotificationResponse &response) {
        if (auto self = weak.lock())
            self->handleResponse(response);
    };
    if (visible)
        delivery_->deliver(notification, actionsFor(notification.request), respond);
    else if (options.testFlag(NotificationPresentationOption::list))
        delivery_->deliverToList(notification, actionsFor(notification.request), respond);
}

void UserNotificationCenter::handleResponse(const NotificationResponse &response)
{
    std::shared_ptr<UserNotificationCenterDelegate> delegate;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An answered notification leaves the delivered list even when no delegate is there to
        // hear of it.
        delivered_.removeIf(
            [&](const Notification &n) { return n.request.identifier == response.notification.request.identifier; });
        delegate = delegate_.lock();
    }
    // The empty handler means that nothing here waits for the delegate to finish.
    if (delegate)
        delegate->userNotificationCenterDidReceive(*this, response, [] {});
}

}  // namespace usernotifications
