/*
 * Passes the pickers' answers to the tasks service, one service write for each answer. Only two
 * updates do more than forward: the reminder date is skipped without a task id, and the
 * notification date is followed by rescheduling.
 */
#include "modules/common/rowactions/ITasksActionsInteractable.h"

#include "store/services/ITasksService.h"

using namespace TasksActionsDTO;

void ITasksActionsInteractable::updateTaskReminderDate(const UpdateTaskReminderDate::Request &request)
{
    // The id is missing when the calendar was opened for no single task. An empty date is
    // different: it is passed on and clears the stored one.
    if (!request.taskId)
        return;
    rowActionsTasksService()->setReminderDate(*request.taskId, request.date);
}

void ITasksActionsInteractable::updateTaskLocalNotificationDate(const UpdateTaskLocalNotificationDate::Request &request)
{
    const auto service = rowActionsTasksService();
    // The reminder follows what is stored: a change that was not saved leaves it as it was.
    if (service->setLocalNotificationDate(request.taskId, request.date))
        service->scheduleReminder(request.taskId);
}

void ITasksActionsInteractable::updateTaskRepeatPeriod(const UpdateTaskRepeatPeriod::Request &request)
{
    // Period, rule and date travel in one call, so they are not written as separate changes.
    rowActionsTasksService()->updateTaskRepeat(request.taskId, request.repeatPeriod, request.repeatRuleModel,
                                               request.reminderDate);
}

void ITasksActionsInteractable::updateTaskNotes(const UpdateTaskNotes::Request &request)
{
    rowActionsTasksService()->setNote(request.taskId, request.text);
}

void ITasksActionsInteractable::updateTaskPriority(const UpdateTaskPriority::Request &request)
{
    rowActionsTasksService()->setPriority(request.taskId, request.priority);
}
