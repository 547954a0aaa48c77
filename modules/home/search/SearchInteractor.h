/*
 * Stands between the search screen and the services, and lends the same objects to the shared row
 * actions. The accessors whose names start with rowActions return the injected members, so a row
 * action and the screen's own updateTask reach one and the same tasks service. The interactor owns
 * the presenter, while SearchPresenter refers to the view weakly, so the chain from screen to
 * interactor to presenter does not close into an ownership cycle.
 */
#pragma once

#include "modules/home/search/ISearchInteractor.h"
#include "modules/home/search/ISearchPresenter.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "shell/core/tracking/ISearchTrackingService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"

#include <memory>

class SearchInteractor : public ISearchInteractor {
public:
    SearchInteractor(std::shared_ptr<ISearchPresenter> presenter, std::shared_ptr<IListTrackingService> listTrackingService,
                     std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                     std::shared_ptr<ISearchTrackingService> searchTrackingService,
                     std::shared_ptr<ITasksService> tasksService);

    void updateTask(const SearchDTO::UpdateTask::Request &request) override;
    void trackScreenShown(const QString &screenClass) override;

    /* Hands out the search presenter under its row action interface, which leads back to this
       screen through rowActionsView. */
    std::shared_ptr<ISwipeActionsPresentable> rowActionsPresenter() const override { return presenter; }
    std::shared_ptr<IListTrackingService> rowActionsListTrackingService() const override { return listTrackingService; }
    std::shared_ptr<ILocalNotificationsService> rowActionsLocalNotificationsService() const override
    {
        return localNotificationsService;
    }
    std::shared_ptr<ITasksService> rowActionsTasksService() const override { return tasksService; }

    std::shared_ptr<ISearchPresenter> presenter;
    std::shared_ptr<IListTrackingService> listTrackingService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    std::shared_ptr<ISearchTrackingService> searchTrackingService;
    std::shared_ptr<ITasksService> tasksService;
};
