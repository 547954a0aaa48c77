#pragma once

#include "modules/editor/newTask/INewTaskInteractor.h"
#include "modules/editor/newTask/INewTaskPresenter.h"
#include "modules/editor/newTask/NewTaskState.h"
#include "shell/core/tracking/INewTaskTrackingService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"

#include <memory>

class Task;

// The editor's business side. It edits one task inside its own editing context and writes
// the store only on Save; every picker answer lands in that context unsaved.
class NewTaskInteractor final : public INewTaskInteractor, public std::enable_shared_from_this<NewTaskInteractor> {
public:
    NewTaskInteractor(std::shared_ptr<NewTaskState> state, std::shared_ptr<INewTaskPresenter> presenter,
                      std::shared_ptr<IListSettingsService> listSettingsService,
                      std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                      std::shared_ptr<INewTaskTrackingService> newTaskTrackingService,
                      std::shared_ptr<ITasksService> tasksService, std::shared_ptr<IUserService> userService);

    void loadData() override;
    void trackScreenShown(const QString &screenClass) override;
    void saveTask(const QString &title) override;
    void updateTaskSelectedDate(const NewTaskDTO::UpdateTaskSelectedDate::Request &request) override;
    void updateTaskSelectedTime(const NewTaskDTO::UpdateTaskSelectedTime::Request &request) override;
    void updateTaskRepeatPeriod(const NewTaskDTO::UpdateTaskRepeatPeriod::Request &request) override;
    void updateTaskNotes(const std::optional<QString> &text) override;
    void updateTaskPriority(PriorityType priority) override;
    void updateTaskList(const NewTaskDTO::UpdateTaskList::Request &request) override;
    void prepareOpenCalendarPreview() override;
    void prepareOpenLocalNotificationsPreview() override;
    void prepareOpenRepeatPeriodPreview() override;
    void prepareOpenNotes() override;
    void prepareOpenPriorityPreview() override;
    void prepareOpenListPreview() override;
    void titleDidChange() override;
    bool hasUnsavedChanges() const override;

    // The values the presenter needs, copied on the task's queue.
    static NewTaskDTO::TaskValues valuesOf(const Task &task);
    // A repeat period counts when its text differs from the one of "kNever".
    static bool hasRepeat(const std::optional<QString> &repeatPeriod);

    const std::shared_ptr<NewTaskState> state;
    const std::shared_ptr<INewTaskPresenter> presenter;
    const std::shared_ptr<IListSettingsService> listSettingsService;
    const std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    const std::shared_ptr<INewTaskTrackingService> newTaskTrackingService;
    const std::shared_ptr<ITasksService> tasksService;
    const std::shared_ptr<IUserService> userService;

private:
    const objectstore::ContextPtr &context();
    // The editor's task as it stands in the editing context; nothing without an id or a task.
    std::optional<NewTaskDTO::TaskValues> readTask();
    void presentTaskStep(const NewTaskDTO::TaskValues &task);
    void representTask();
    std::optional<CommonListSettings> listSettings(const NewTaskDTO::TaskValues &task) const;
};
