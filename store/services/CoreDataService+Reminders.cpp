/*
 * Copies a task's reminder values out of the store object and hands them to ReminderScheduling,
 * and withdraws pending reminders by task id.
 */
#include "store/services/CoreDataService.h"

#include "store/services/ILocalNotificationsService.h"
#include "store/model/List.h"
#include "store/services/ReminderScheduling.h"
#include "store/model/Task.h"

using objectstore::ContextPtr;

void CoreDataService::scheduleNotificationForTaskId(const ContextPtr &context, const QUuid &taskId)
{
    // A task that is gone is skipped silently.
    if (const auto task = fetchTask(context, taskId))
        scheduleNotification(task);
}

void CoreDataService::scheduleNotification(const std::shared_ptr<Task> &task)
{
    if (!task || task->taskId().isNull())
        return;
    // Copied here, on the task's queue: the scheduling finishes later, elsewhere.
    ReminderScheduling::TaskValues values;
    values.taskId = task->taskId();
    values.name = task->name();
    // hasList tells a task in a nameless list from one in no list.
    if (const auto list = task->list()) {
        values.hasList = true;
        values.listName = list->name();
    }
    values.localNotificationDate = task->localNotificationDate();
    ReminderScheduling::scheduleNotification(values, localNotificationsService);
}

void CoreDataService::removePendingNotifications(const QList<QUuid> &taskIds)
{
    // Without a notification service there is nothing to withdraw.
    if (localNotificationsService)
        ReminderScheduling::removePendingNotifications(taskIds, *localNotificationsService);

}
