#pragma once

#include "modules/common/rowactions/TasksActionsDTO.h"

#include <memory>

class ITasksService;

// Writes a picker's answer into the task at once. Each update runs on a new background context
// of the store and returns when the change is saved (the main queue waits for it). A change the
// store cannot save is rolled back and told by the store, which asks the screens to show the
// stored state again (NotificationName::storeSaveFailed); the row never showed the new value.
class ITasksActionsInteractable {
public:
    virtual ~ITasksActionsInteractable() = default;

    // Shared with ISwipeActionsInteractable: one override serves both.
    virtual std::shared_ptr<ITasksService> rowActionsTasksService() const = 0;

    // No date also clears the repeat and the reminder and removes the pending reminder.
    // Nothing without a task id.
    virtual void updateTaskReminderDate(const TasksActionsDTO::UpdateTaskReminderDate::Request &request);
    // The reminder is then rescheduled (or its request removed) in a background task.
    virtual void updateTaskLocalNotificationDate(const TasksActionsDTO::UpdateTaskLocalNotificationDate::Request &request);
    virtual void updateTaskRepeatPeriod(const TasksActionsDTO::UpdateTaskRepeatPeriod::Request &request);
    virtual void updateTaskNotes(const TasksActionsDTO::UpdateTaskNotes::Request &request);
    virtual void updateTaskPriority(const TasksActionsDTO::UpdateTaskPriority::Request &request);
};
