#pragma once

#include "modules/tasklists/todayList/ITodayListInteractor.h"
#include "modules/tasklists/todayList/ITodayListPresenter.h"
#include "modules/tasklists/todayList/TodayListState.h"
#include "shell/core/IStateRestorationService.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"

#include <memory>

// The Today screen's writes through the store's services, and the undo it offers.
class TodayListInteractor final : public ITodayListInteractor {
public:
    TodayListInteractor(std::shared_ptr<TodayListState> state, std::shared_ptr<ITodayListPresenter> presenter,
                        std::shared_ptr<IListSettingsService> listSettingsService,
                        std::shared_ptr<IListTrackingService> listTrackingService,
                        std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                        std::shared_ptr<IStateRestorationService> stateRestorationService,
                        std::shared_ptr<ITasksService> tasksService, std::shared_ptr<IUserService> userService);

    void updateIllustration(int overdueCount, bool showAllTasksDidPress, bool animated) override;
    // A tick (isDone) becomes the task that undo reopens; an untick leaves undo as it was.
    void updateTask(const TodayListDTO::UpdateTask::Request &request) override;
    // Hidden from the overdue section until the start of tomorrow; one save per task.
    void hideTasks(const std::vector<std::shared_ptr<Task>> &tasks) override;
    // Only the due date changes; one save per task.
    void rescheduleTasks(const TodayListDTO::RescheduleTasks::Request &request) override;
    // The manual order follows the array, and Today switches to the manual order.
    void reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks) override;
    // Reverses the last tick's completion (a repeating task loses the occurrence it spawned).
    void undoAction() override;
    void undoCompletion(const QUuid &taskId) override;
    void saveRestorationState() override;
    void trackScreenShown() override;

    std::shared_ptr<ISwipeActionsPresentable> rowActionsPresenter() const override { return presenter; }
    std::shared_ptr<IListTrackingService> rowActionsListTrackingService() const override { return listTrackingService; }
    std::shared_ptr<ILocalNotificationsService> rowActionsLocalNotificationsService() const override
    {
        return localNotificationsService;
    }
    std::shared_ptr<ITasksService> rowActionsTasksService() const override { return tasksService; }

    std::shared_ptr<TodayListState> state;
    std::shared_ptr<ITodayListPresenter> presenter;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<IListTrackingService> listTrackingService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    std::shared_ptr<IStateRestorationService> stateRestorationService;
    std::shared_ptr<ITasksService> tasksService;
    std::shared_ptr<IUserService> userService;
};
