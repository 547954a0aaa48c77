/*
 * Shows fired notifications through asynchronous D-Bus calls to the desktop's notification server,
 * and through the in-app banner when the server cannot be reached or offers no buttons for the
 * actions. One Shown record follows a notification from track() through GetCapabilities and Notify
 * to its answer; byRequest_ finds it by request identifier, byServerId_ by the id the server gave
 * it. Both ways out, answer() and withdraw(), go through forget(), which marks the record finished
 * and clears the banner, the server's copy and the maps. Replies that arrive late check that mark,
 * so a withdrawal takes effect even while a call is under way.
 */
#include "platform/usernotifications/DesktopNotificationDelivery.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

#include <mutex>

namespace usernotifications {

namespace {
// A server that does not answer within this long counts as absent.
constexpr int kCallTimeoutMs = 5000;
// Server-side close reasons.
constexpr uint kClosedByUser = 2;
// Key under which the server reports a click on the notification itself; onActionInvoked() turns
// it into defaultActionIdentifier().
const QString kDefaultKey = QStringLiteral("default");
}  // namespace

namespace {
std::mutex desktopEntryMutex;
// Hands out a bare reference, so callers hold desktopEntryMutex for as long as they use it.
QString &desktopEntryValue()
{
    static QString value;
    return value;
}
}  // namespace

void DesktopNotificationDelivery::setDesktopEntry(const QString &desktopEntry)
{
    std::lock_guard<std::mutex> lock(desktopEntryMutex);
    desktopEntryValue() = desktopEntry;
}

QString DesktopNotificationDelivery::desktopEntry()
{
    std::lock_guard<std::mutex> lock(desktopEntryMutex);
    // The copy is made before the lock is released, so the caller's string is independent of later
    // changes.
    return desktopEntryValue();
}

// Shared by the two maps and the callbacks of pending calls, so a record taken out of the maps
// still exists when a late reply needs to see that it is finished.
struct DesktopNotificationDelivery::Shown {
    Notification notification;
    QList<NotificationAction> actions;
    ResponseHandler handler;
    // Empty until Notify is answered, and again once the server has reported the notification
    // closed.
    std::optional<uint> serverId;
    bool bannerShown = false;
    bool finished = false;  // answered or withdrawn: nothing more is reported
};

DesktopNotificationDelivery::DesktopNotificationDelivery(QDBusConnection connection,
                                                         std::shared_ptr<IInAppBannerPresenter> banner, QObject *parent)
    : QObject(parent), connection_(std::move(connection)), banner_(std::move(banner))
{}

void DesktopNotificationDelivery::listen()
{
    // Only answers to what we showed matter, so this waits for the first notification: it costs a
    // round trip to the bus, which the program's start does not wait for.
    if (listening_)
        return;
    listening_ = true;
    // Matching on the well-known name keeps signals from other peers out.
    connection_.connect(serviceName(), objectPath(), interfaceName(), QStringLiteral("ActionInvoked"), this,
                        SLOT(onActionInvoked(uint, QString)));
    // SLOT() is matched as text at run time: renaming a slot or changing its parameters still
    // compiles, but the signal no longer arrives.
    connection_.connect(serviceName(), objectPath(), interfaceName(), QStringLiteral("NotificationClosed"), this,
                        SLOT(onNotificationClosed(uint, uint)));
}

DesktopNotificationDelivery::~DesktopNotificationDelivery() = default;

void DesktopNotificationDelivery::setBannerPresenter(std::shared_ptr<IInAppBannerPresenter> banner)
{
    banner_ = std::move(banner);
}

DesktopNotificationDelivery::ShownPtr DesktopNotificationDelivery::track(const Notification &notification,
                                                                        const QList<NotificationAction> &actions,
                                                                        ResponseHandler onResponse)
{
    auto shown = std::make_shared<Shown>();
    shown->notification = notification;
    shown->actions = actions;
    shown->handler = std::move(onResponse);
    // A request that fires again takes the place of what it showed before.
    withdraw({notification.request.identifier});
    // Inserted after the withdrawal, which looks up the same identifier and would otherwise finish
    // the new record instead of the old one.
    byRequest_.insert(notification.request.identifier, shown);
    return shown;
}

// Asks for the server's capabilities first, because they decide whether buttons are sent and
// whether the body must be escaped; notify() then does the showing.
void DesktopNotificationDelivery::deliver(const Notification &notification, const QList<NotificationAction> &actions,
                                          ResponseHandler onResponse)
{
    const ShownPtr shown = track(notification, actions, std::move(onResponse));
    if (!connection_.isConnected()) {
        showBanner(shown);
        return;
    }
    listen();
    const QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), interfaceName(),
                                                             QStringLiteral("GetCapabilities"));
    // The watcher is a child of this object, so destroying the delivery also drops the pending
    // callback that captures it.
    auto *watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, shown](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        // Withdrawn or replaced while the question was out; nothing has been shown yet, so there
        // is nothing to take back.
        if (shown->finished)
            return;
        QDBusPendingReply<QStringList> reply = *w;
        if (reply.isError()) {
            showBanner(shown);
            return;
        }
        notify(shown, reply.value());
    });
}

// Uses GetCapabilities only to learn whether a server answers: the reply's content is ignored. If
// one does, the record is forgotten without calling the handler; otherwise the banner shows it.
void DesktopNotificationDelivery::deliverToList(const Notification &notification, const QList<NotificationAction> &actions,
                                                ResponseHandler onResponse)
{
    const ShownPtr shown = track(notification, actions, std::move(onResponse));
    auto unlisted = [this, shown] {
        // The desktop keeps its own list; nothing is shown over the window then.
        forget(shown);
    };
    if (!connection_.isConnected()) {
        showBanner(shown);
        return;
    }
    listen();
    const QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), interfaceName(),
                                                             QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, shown, unlisted](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (shown->finished)
            return;
        QDBusPendingReply<QStringList> reply = *w;
        if (reply.isError())
            showBanner(shown);
        else
            unlisted();
    });
}

void DesktopNotificationDelivery::notify(const ShownPtr &shown, const QStringList &capabilities)
{
    const bool serverHasActions = capabilities.contains(QStringLiteral("actions"));
    const NotificationContent &content = shown->notification.request.content;

    // A flat list of key and label pairs: one action "done" titled "Done" gives "default", "",
    // "done", "Done". Without action support it stays empty.
    QStringList actionList;
    if (serverHasActions) {
        actionList << kDefaultKey << QString();
        for (const NotificationAction &a : shown->actions)
            actionList << a.identifier << a.title;
    }
    // Task names are the user's text: a server that reads markup must not interpret it.
    const QString body = capabilities.contains(QStringLiteral("body-markup")) ? content.body.toHtmlEscaped() : content.body;
    QVariantMap hints;
    // The hint is the same for whichever sound the content names; without a sound no hint is sent.
    if (content.sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // Read once, so the icon argument and the hint agree even if the entry is changed in between.
    const QString entry = desktopEntry();
    if (!entry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), entry);

    QDBusMessage call =
        QDBusMessage::createMethodCall(serviceName(), objectPath(), interfaceName(), QStringLiteral("Notify"));
    // The 0 asks for a new notification rather than replacing one, and -1 leaves the display time
    // to the server. The explicit uint and int matter, since D-Bus matches arguments by type.
    call << QStringLiteral("Quillory") << uint(0) << entry << content.title << body << actionList << hints
         << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, shown, serverHasActions](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            if (!shown->finished)
                showBanner(shown);
            return;
        }
        const uint id = reply.value();
        // Withdrawn while Notify was under way: forget() had no id to close then, so the
        // notification is closed now that its id is known.
        if (shown->finished) {
            closeOnServer(id);
            return;
        }
        shown->serverId = id;
        byServerId_[id] = shown;
        // The server shows the text but cannot offer the buttons, so the banner is shown as well.
        // Both share one record, and an answer through either takes down the other.
        if (!serverHasActions && !shown->actions.isEmpty())
            showBanner(shown);
    });
}

void DesktopNotificationDelivery::showBanner(const ShownPtr &shown)
{
    if (!banner_ || shown->bannerShown)
        return;
    // Set before present(), so that an answer given from inside that call can clear it and it is
    // not left true afterwards.
    shown->bannerShown = true;
    QPointer<DesktopNotificationDelivery> self(this);
    // The presenter may keep the callback for long; weak references let both the record and this
    // object go away meanwhile, and the answer is then ignored.
    std::weak_ptr<Shown> weakShown = shown;
    banner_->present(shown->notification.request, shown->actions, [self, weakShown](const QString &actionIdentifier) {
        auto s = weakShown.lock();
        if (!self || !s)
            return;
        s->bannerShown = false;  // the banner has gone
        self->answer(s, actionIdentifier);
    });
}

void DesktopNotificationDelivery::answer(const ShownPtr &shown, const QString &actionIdentifier)
{
    if (shown->finished)
        return;
    // Cleaned up before the handler runs, so a handler that delivers or withdraws the same
    // identifier does not meet the old record, and a second answer stops at the check above.
    forget(shown);
    if (shown->handler)
        shown->handler(NotificationResponse{shown->notification, actionIdentifier});
}

void DesktopNotificationDelivery::forget(const ShownPtr &shown)
{
    // Set first, so an answer the presenter gives from inside withdraw() below is not reported.
    shown->finished = true;
    const QString &identifier = shown->notification.request.identifier;
    // Removes the entry only if it is still this record, leaving a newer notification with the
    // same identifier in place.
    if (byRequest_.value(identifier) == shown)
        byRequest_.remove(identifier);
    if (shown->bannerShown && banner_) {
        shown->bannerShown = false;
        banner_->withdraw(identifier);
    }
    if (shown->serverId) {
        auto it = byServerId_.find(*shown->serverId);
        if (it != byServerId_.end() && it->second == shown) {
            byServerId_.erase(it);
            closeOnServer(*shown->serverId);
        }
    }
}

void DesktopNotificationDelivery::closeOnServer(uint id)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(serviceName(), objectPath(), interfaceName(), QStringLiteral("CloseNotification"));
    call << id;
    // Sent without waiting for a reply, so closing never blocks the main thread and a failure goes
    // unnoticed.
    connection_.call(call, QDBus::NoBlock);
}

void DesktopNotificationDelivery::withdraw(const QStringList &requestIdentifiers)
{
    for (const QString &identifier : requestIdentifiers) {
        // The local pointer keeps the record alive while forget() removes it from the maps.
        // Unknown identifiers give null and are skipped.
        if (ShownPtr shown = byRequest_.value(identifier))
            forget(shown);
    }
}

void DesktopNotificationDelivery::onActionInvoked(uint id, const QString &actionKey)
{
    auto it = byServerId_.find(id);
    if (it == byServerId_.end())
        return;
    // A copy, not a reference: answer() leads to forget(), which erases this map entry.
    ShownPtr shown = it->second;
    if (actionKey == kDefaultKey) {
        answer(shown, NotificationResponse::defaultActionIdentifier());
        return;
    }
    // Only keys we offered count.
    for (const NotificationAction &a : shown->actions) {
        if (a.identifier == actionKey) {
            answer(shown, actionKey);
            return;
        }
    }
}

// After an answered action the id is no longer in the map, so a close signal that follows is not
// reported as a dismissal too.
void DesktopNotificationDelivery::onNotificationClosed(uint id, uint reason)
{
    auto it = byServerId_.find(id);
    if (it == byServerId_.end())
        return;
    ShownPtr shown = it->second;
    byServerId_.erase(it);
    shown->serverId.reset();  // already gone from the server
    if (reason == kClosedByUser) {
        answer(shown, NotificationResponse::dismissActionIdentifier());
        return;
    }
    // Expired or closed otherwise: a banner still showing keeps the notification answerable.
    if (!shown->bannerShown)
        forget(shown);
}

}  // namespace usernotifications
