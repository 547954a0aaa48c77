/*
 * Receives the pickers' callbacks and repacks their arguments into the request that the interactor
 * expects. The interactor is fetched for each answer and used unchecked, so the screen must have
 * one for as long as a picker may answer.
 */
#include "modules/common/rowactions/ITasksActionsViewable.h"

#include "modules/common/rowactions/ITasksActionsInteractable.h"

void ITasksActionsViewable::calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId,
                                                         const std::optional<foundation::Date> &date)
{
    // Both values may be empty, and neither is checked here: the interactor is the one that drops
    // an answer without a task id.
    rowActionsInteractor()->updateTaskReminderDate({taskId, date});
}

void ITasksActionsViewable::localNotificationsPreviewDidSelectDate(const QUuid &taskId,
                                                                   const std::optional<foundation::Date> &date)
{
    rowActionsInteractor()->updateTaskLocalNotificationDate({taskId, date});
}

void ITasksActionsViewable::repeatPreviewDidSelectRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                                                         const std::optional<RepeatRuleModel> &repeatRuleModel,
                                                         const std::optional<foundation::Date> &reminderDate)
{
    // Positional braces again: the period, the rule and the date must stay in the request's field
    // order.
    rowActionsInteractor()->updateTaskRepeatPeriod({taskId, repeatPeriod, repeatRuleModel, reminderDate});
}

void ITasksActionsViewable::notesDidChangeText(const QUuid &taskId, const std::optional<QString> &text)
{
    rowActionsInteractor()->updateTaskNotes({taskId, text});
}

void ITasksActionsViewable::priorityPreviewDidSelectPriority(PriorityType priority, const QUuid &taskId)
{
    // The callback has the priority first but the request has the task id first, so the two are
    // swapped here.
    rowActionsInteractor()->updateTaskPriority({taskId, priority});
}
