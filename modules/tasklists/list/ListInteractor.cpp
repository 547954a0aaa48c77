/*
 * Carries out what the user does on a list screen by calling the services, and tells the presenter
 * what the screen has to show. The state supplies the list id and settings type, and remembers the
 * last ticked task between updateTask and undoAction. A subclass changes the names used for
 * restoration and tracking through moduleName and screenName; InboxListInteractor does so and also
 * replaces prepareOpenNewTask.
 */
#include "modules/tasklists/list/ListInteractor.h"

#include "store/model/List.h"
#include "store/model/Task.h"

ListInteractor::ListInteractor(std::shared_ptr<ListState> state, std::shared_ptr<IListPresenter> presenter,
                               std::shared_ptr<IListService> listService,
                               std::shared_ptr<IListSettingsService> listSettingsService,
                               std::shared_ptr<IListTrackingService> listTrackingService,
                               std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                               std::shared_ptr<IStateRestorationService> stateRestorationService,
                               std::shared_ptr<ITasksService> tasksService, std::shared_ptr<IUserService> userService)
    : state(std::move(state)), presenter(std::move(presenter)), listService(std::move(listService)),
      listSettingsService(std::move(listSettingsService)), listTrackingService(std::move(listTrackingService)),
      localNotificationsService(std::move(localNotificationsService)),
      stateRestorationService(std::move(stateRestorationService)), tasksService(std::move(tasksService)),
      userService(std::move(userService))
{
}

// Remembers one task at most: ticking A and then B leaves B for undoAction. Clearing a tick leaves
// the remembered id as it is.
void ListInteractor::updateTask(const ListDTO::UpdateTask::Request &request)
{
    // Only a tick is offered for undo: the banner belongs to it.
    if (request.isDone)
        state->taskIdForUndo = request.taskId;
    // The weak pointer keeps a pending callback from prolonging the presenter's life; if the
    // presenter has gone by then, the review request is dropped.
    tasksService->tick(request.taskId, request.isDone, true, [presenter = std::weak_ptr<IListPresenter>(presenter)](bool reviewDue) {
        if (const auto shown = presenter.lock(); shown && reviewDue)
            shown->presentReview();
    });
}

void ListInteractor::undoCompletion(const QUuid &taskId)
{
    // Cleared whichever task is undone here, so an undoAction that follows does nothing.
    state->taskIdForUndo.reset();
    tasksService->undoCompletion(taskId);
}

void ListInteractor::undoAction()
{
    if (!state->taskIdForUndo)
        return;
    // Copied out first, because reset destroys the stored id. With it cleared, a second undoAction
    // returns at the check above.
    const QUuid taskId = *state->taskIdForUndo;
    state->taskIdForUndo.reset();
    // The store's undo also takes back what the completion did to a repeating task.
    tasksService->undoCompletion(taskId);
}

void ListInteractor::prepareOpenNewTask(const ListDTO::PrepareOpenNewTask::Request &request)
{
    // Stays null without a list id or when the lookup yields no list; the response then carries
    // the task id but no colour or list id.
    std::shared_ptr<List> list;
    if (state->listId)
        list = listService->getList(*state->listId);
    ListDTO::PrepareOpenNewTask::Response response;
    response.taskId = request.taskId;
    response.list = list;
    if (list) {
        response.color = list->color();
        response.listId = list->listId();
    }
    presenter->presentPrepareOpenNewTask(response);
}

void ListInteractor::saveRestorationState()
{
    // For a screen without a list id, such as the Inbox, an empty optional goes with the module
    // name.
    stateRestorationService->saveRestorationState(moduleName(), state->listId);
}

void ListInteractor::reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks)
{
    // A drag that could not be saved leaves the sort as it was too; the screen shows the stored
    // order again when the store says so.
    if (tasksService->reorderTasks(tasks))
        listSettingsService->updateSort(SortType::manual, true, state->listId, state->listSettingsType);
}

bool ListInteractor::placeTask(const std::shared_ptr<Task> &task, const std::shared_ptr<Task> &previous,
                               const std::shared_ptr<Task> &next)
{
    // A refused placing returns before the sort is touched, so a list sorted another way is not
    // switched to manual order.
    if (!tasksService->placeTask(task, previous, next))
        return false;
    listSettingsService->updateSort(SortType::manual, true, state->listId, state->listSettingsType);
    return true;
}

void ListInteractor::updateIllustration()
{
    presenter->presentIllustration();
}

void ListInteractor::trackScreenShown(const QString &screenClass)
{
    // screenName() is virtual, so the Inbox is tracked as "Inbox List", while the class name comes
    // from the caller.
    listTrackingService->trackScreenShown(screenName(), screenClass);
}
