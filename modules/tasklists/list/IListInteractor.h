#pragma once

#include "modules/tasklists/list/ListDTO.h"
#include "modules/common/rowactions/ISwipeActionsInteractable.h"
#include "modules/common/rowactions/ITasksActionsInteractable.h"

#include <QString>

#include <memory>
#include <vector>

class Task;

class IListInteractor : public ISwipeActionsInteractable, public ITasksActionsInteractable {
public:
    ~IListInteractor() override = default;
    virtual void updateTask(const ListDTO::UpdateTask::Request &request) = 0;
    virtual void undoAction() = 0;
    // Reverses the completion of the task whose tick showed the banner.
    virtual void undoCompletion(const QUuid &taskId) = 0;
    virtual void prepareOpenNewTask(const ListDTO::PrepareOpenNewTask::Request &request) = 0;
    virtual void saveRestorationState() = 0;
    // The tasks of one section in their new order.
    virtual void reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks) = 0;
    // One task of a section in manual ascending order put between the tasks now before and after
    // it (none at an end); false, writing nothing, where they leave no room between them.
    virtual bool placeTask(const std::shared_ptr<Task> &task, const std::shared_ptr<Task> &previous,
                           const std::shared_ptr<Task> &next) = 0;
    virtual void updateIllustration() = 0;
    // `screenClass` is the runtime class name of the screen that became visible.
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
