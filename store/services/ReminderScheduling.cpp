/*
 * Maps a task's copied values to a reminder request, or to the removal of one. Scheduling and
 * removal both derive the identifier through requestIdentifier, and that shared mapping is what
 * lets a removal find the request made earlier for the same task.
 */
#include "store/services/ReminderScheduling.h"

#include "platform/foundation/Strings.h"
#include "platform/foundation/Uuid.h"

QString ReminderScheduling::requestIdentifier(const QUuid &taskId)
{
    return foundation::uuidString(taskId);
}

QString ReminderScheduling::title(const TaskValues &task)
{
    // Both conditions matter: a task in a list that has no name gets the Inbox title too, like a
    // task without a list.
    if (task.hasList && task.listName)
        return *task.listName;
    return foundation::localized(QStringLiteral("kInbox"));
}

void ReminderScheduling::scheduleNotification(const std::optional<TaskValues> &task,
                                              const std::shared_ptr<ILocalNotificationsService> &service)
{
    // Without values, an id or a service there is nothing to address, so neither scheduling nor
    // removal happens.
    if (!task || !task->taskId || !service)
        return;
    if (task->name && task->localNotificationDate) {
        service->scheduleNotification(requestIdentifier(*task->taskId), title(*task), *task->name,
                                      *task->localNotificationDate);
    }
    // A nameless task with a reminder time keeps whatever request it had.
    if (!task->localNotificationDate)
        removePendingNotifications({*task->taskId}, *service);
}

void ReminderScheduling::removePendingNotifications(const QList<QUuid> &taskIds, ILocalNotificationsService &service)
{
    QStringList identifiers;
    identifiers.reserve(taskIds.size());
    for (const QUuid &id : taskIds)
        identifiers << requestIdentifier(id);
    service.notificationCenter()->removePendingNotificationRequests(identifiers);
}
