#include "modules/common/rowactions/ITasksActionsInteractable.h"

#include "store/services/CoreDataService.h"
#include "store/services/ITasksService.h"

using namespace TasksActionsDTO;

void ITasksActionsInteractable::updateTaskReminderDate(const UpdateTaskReminderDate::Request &request)
{
    if (!request.taskId)
        return;
    rowActionsTasksService()->localStorage()->setReminderDate(*request.taskId, request.date, nullptr, true);
}

void ITasksActionsInteractable::updateTaskLocalNotificationDate(const UpdateTaskLocalNotificationDate::Request &request)
{
    const auto store = rowActionsTasksService()->localStorage();
    // The reminder follows what is stored: a change that was not saved leaves it as it was.
    if (!store->setLocalNotificationDate(request.taskId, request.date, nullptr, true))
        return;
    const QUuid taskId = request.taskId;
    store->persistentContainer()->performBackgroundTask(
        [store, taskId](const objectstore::ContextPtr &context) { store->scheduleNotificationForTaskId(context, taskId); });
}

void ITasksActionsInteractable::updateTaskRepeatPeriod(const UpdateTaskRepeatPeriod::Request &request)
{
    rowActionsTasksService()->localStorage()->updateTaskRepeat(request.taskId, request.repeatPeriod, request.repeatRuleModel,
                                                               request.reminderDate, nullptr, true);
}

void ITasksActionsInteractable::updateTaskNotes(const UpdateTaskNotes::Request &request)
{
    rowActionsTasksService()->localStorage()->setNote(request.taskId, request.text, nullptr, true);
}

void ITasksActionsInteractable::updateTaskPriority(const UpdateTaskPriority::Request &request)
{
    rowActionsTasksService()->localStorage()->setPriority(request.taskId, request.priority, nullptr, true);
}
