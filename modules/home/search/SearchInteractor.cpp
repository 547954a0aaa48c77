/*
 * Forwards what the search screen reports to the services: a changed done state goes to the tasks
 * service, a shown screen to the tracking service. Neither call returns a result or informs the
 * presenter.
 */
#include "modules/home/search/SearchInteractor.h"


// Inside each initializer's parentheses the name means the parameter, not the member of the same
// name; the parameter is moved from.
SearchInteractor::SearchInteractor(std::shared_ptr<ISearchPresenter> presenter,
                                   std::shared_ptr<IListTrackingService> listTrackingService,
                                   std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                                   std::shared_ptr<ISearchTrackingService> searchTrackingService,
                                   std::shared_ptr<ITasksService> tasksService)
    : presenter(std::move(presenter)), listTrackingService(std::move(listTrackingService)),
      localNotificationsService(std::move(localNotificationsService)),
      searchTrackingService(std::move(searchTrackingService)), tasksService(std::move(tasksService))
{
}

void SearchInteractor::updateTask(const SearchDTO::UpdateTask::Request &request)
{
    // Counted for the review prompt of the list screens; search itself never asks for one.
    tasksService->tick(request.taskId, request.isDone, true);
}

void SearchInteractor::trackScreenShown(const QString &screenClass)
{
    searchTrackingService->trackScreenShown(screenClass);
}
