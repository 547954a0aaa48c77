/*
 * Routes taps on a task row to the tick pipeline or to the row actions of the hover interactor.
 * The check needs only the row's task. The hover buttons first go through hoverTask, which decides
 * whether the tap may act, and then pass the task's id, mostly with the current value that the
 * opened preview concerns.
 */
#include "modules/common/taskrows/TaskRowsOwner.h"

#include "modules/common/rowactions/ISwipeActionsInteractable.h"
#include "store/model/RepeatRule.h"
#include "store/dates/RepeatRuleModel.h"
#include "store/model/Task.h"

void TaskRowsOwner::didTapCheck(CheckCell &cell)
{
    if (const auto task = taskFor(cell))
        ticks.tap(cell, *task);
}

// A non-null result also means hoverInteractor() was there, which is why the callers use it
// without a check of their own. With `openOnly`, a done task gives null; notes, flag and delete
// pass false and so work on done tasks too.
std::shared_ptr<Task> TaskRowsOwner::hoverTask(CheckCell &cell, bool openOnly) const
{
    if (!hoverInteractor())
        return nullptr;
    auto task = taskFor(cell);
    // The actions find their task by id, so a task with a null id is treated as no task.
    if (!task || task->taskId().isNull() || (openOnly && task->isDone()))
        return nullptr;
    return task;
}

void TaskRowsOwner::didTapCalendar(CheckCell &cell)
{
    if (const auto task = hoverTask(cell, true))
        hoverInteractor()->prepareOpenCalendarPreview({task->taskId(), task->reminderDate()});
}

void TaskRowsOwner::didTapBell(CheckCell &cell)
{
    if (const auto task = hoverTask(cell, true))
        hoverInteractor()->prepareOpenLocalNotificationsPreview({task->taskId(), task->localNotificationDate()});
}

void TaskRowsOwner::didTapRepeat(CheckCell &cell)
{
    const auto task = hoverTask(cell, true);
    if (!task)
        return;
    // Stays empty when the task has no stored rule; the repeat period is handed over either way.
    std::optional<RepeatRuleModel> rule;
    if (const auto stored = task->repeatRule())
        rule = RepeatRuleModel::fromStored(stored->frequency(), stored->interval(), stored->weekdaysStr());
    hoverInteractor()->prepareOpenRepeatPreview({task->taskId(), task->repeatPeriod(), rule, task->reminderDate()});
}

void TaskRowsOwner::didTapNotes(CheckCell &cell)
{
    if (const auto task = hoverTask(cell, false))
        hoverInteractor()->prepareOpenNotes({task->taskId(), task->note()});
}

void TaskRowsOwner::didTapFlag(CheckCell &cell)
{
    // A stored priority outside 0…3 opens the picker with none selected.
    if (const auto task = hoverTask(cell, false))
        hoverInteractor()->prepareOpenPriorityPreview({task->taskId(), task->priorityType()});
}

void TaskRowsOwner::didTapDelete(CheckCell &cell)
{
    if (const auto task = hoverTask(cell, false))
        hoverInteractor()->removeTask({task->taskId()});
}
