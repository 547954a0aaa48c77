/*
 * Declares the logic layer behind a list screen: one object that ties the screen's state to its
 * presenter and the store services. The screen calls the overridden operations. The row actions
 * borrow the same presenter and services through the rowActions getters, so a swipe and a tap on
 * the tick work against the same objects. The collaborators are shared pointers, and a subclass
 * changes the names used for restoration and tracking through two protected virtuals.
 */
#pragma once

#include "modules/tasklists/list/IListInteractor.h"
#include "modules/tasklists/list/IListPresenter.h"
#include "modules/tasklists/list/ListState.h"
#include "shell/core/IStateRestorationService.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "store/services/IListService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"

#include <memory>

// The user list's interactor. The Inbox's derives from it and changes what differs there.
class ListInteractor : public IListInteractor {
public:
    ListInteractor(std::shared_ptr<ListState> state, std::shared_ptr<IListPresenter> presenter,
                   std::shared_ptr<IListService> listService, std::shared_ptr<IListSettingsService> listSettingsService,
                   std::shared_ptr<IListTrackingService> listTrackingService,
                   std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                   std::shared_ptr<IStateRestorationService> stateRestorationService,
                   std::shared_ptr<ITasksService> tasksService, std::shared_ptr<IUserService> userService);

    // May run after the screen is gone: the tick closure made in ListViewController::viewDidLoad
    // holds the interactor strongly for the length of its delay.
    void updateTask(const ListDTO::UpdateTask::Request &request) override;
    void undoAction() override;
    void undoCompletion(const QUuid &taskId) override;
    void prepareOpenNewTask(const ListDTO::PrepareOpenNewTask::Request &request) override;
    void saveRestorationState() override;
    void reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks) override;
    // A null neighbour marks the end of the section. On false, ListViewController::moveTask falls
    // back to reorderTasks() with the whole section.
    bool placeTask(const std::shared_ptr<Task> &task, const std::shared_ptr<Task> &previous,
                   const std::shared_ptr<Task> &next) override;
    void updateIllustration() override;
    void trackScreenShown(const QString &screenClass) override;

    // The row actions answer through the screen's own presenter; the conversion compiles only
    // while IListPresenter derives from ISwipeActionsPresentable.
    std::shared_ptr<ISwipeActionsPresentable> rowActionsPresenter() const override { return presenter; }
    std::shared_ptr<IListTrackingService> rowActionsListTrackingService() const override { return listTrackingService; }
    std::shared_ptr<ILocalNotificationsService> rowActionsLocalNotificationsService() const override { return localNotificationsService; }
    std::shared_ptr<ITasksService> rowActionsTasksService() const override { return tasksService; }

    // Not a copy: whoever passed the state in sees the changes made to it here.
    std::shared_ptr<ListState> state;
    std::shared_ptr<IListPresenter> presenter;
    std::shared_ptr<IListService> listService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<IListTrackingService> listTrackingService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    std::shared_ptr<IStateRestorationService> stateRestorationService;
    std::shared_ptr<ITasksService> tasksService;
    std::shared_ptr<IUserService> userService;

protected:
    // The module name the restored-screen record and the screen event use.
    virtual QString moduleName() const { return QStringLiteral("list"); }
    virtual QString screenName() const { return QStringLiteral("List"); }
};
