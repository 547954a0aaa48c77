#include "modules/home/search/SearchInteractor.h"

#include "platform/foundation/UserDefaults.h"
#include "store/services/CoreDataService.h"
#include "store/model/Task.h"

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
    const auto store = tasksService->localStorage();
    const auto viewContext = store->persistentContainer()->viewContext();
    // Counted once stored, for the review prompt of the list screens; search itself never asks
    // for a review.
    std::function<void()> counted;
    if (request.isDone)
        counted = [] {
            auto &defaults = foundation::UserDefaults::standard();
            const QString key = QStringLiteral("completedTasks");
            defaults.set(key, defaults.integer(key) + 1);
        };
    store->withTask(request.taskId, viewContext, [&](std::shared_ptr<Task> task) {
        // A task deleted meanwhile is not reported as completed.
        if (task)
            tasksService->setDone(task, request.isDone, request.taskId, std::move(counted));
    });
}

void SearchInteractor::trackScreenShown(const QString &screenClass)
{
    searchTrackingService->trackScreenShown(screenClass);
}
