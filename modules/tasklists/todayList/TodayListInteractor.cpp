/*
 * Carries out the Today screen's requests by passing them to the store's services, and sends just
 * the illustration question on to the presenter. Writes return nothing to the screen, which sees
 * their effect through its own fetched results controllers. The state object holds the one task id
 * that links a tick in updateTask to a later undoAction.
 */
#include "modules/tasklists/todayList/TodayListInteractor.h"

#include "platform/dispatch/Clock.h"
#include "store/dates/AppCalendar.h"
#include "store/model/Task.h"

TodayListInteractor::TodayListInteractor(std::shared_ptr<TodayListState> state,
                                         std::shared_ptr<ITodayListPresenter> presenter,
                                         std::shared_ptr<IListSettingsService> listSettingsService,
                                         std::shared_ptr<IListTrackingService> listTrackingService,
                                         std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                                         std::shared_ptr<IStateRestorationService> stateRestorationService,
                                         std::shared_ptr<ITasksService> tasksService,
                                         std::shared_ptr<IUserService> userService)
    : state(std::move(state)), presenter(std::move(presenter)), listSettingsService(std::move(listSettingsService)),
      listTrackingService(std::move(listTrackingService)), localNotificationsService(std::move(localNotificationsService)),
      stateRestorationService(std::move(stateRestorationService)), tasksService(std::move(tasksService)),
      userService(std::move(userService))
{
}

void TodayListInteractor::updateIllustration(int overdueCount, bool showAllTasksDidPress, bool animated)
{
    // A missing open count is treated like zero. With 0 open tasks out of 4 due today,
    // noOpenTodayTasks and hasTodayTasks are both true, and with no overdue tasks the presenter
    // picks the completed-day illustration.
    const auto openToday = tasksService->openTodayTasksCount();
    const bool noOpenTodayTasks = !openToday || *openToday == 0;
    const bool hasTodayTasks = tasksService->todayTasksCount() > 0;
    if (presenter)
        presenter->presentIllustration(overdueCount, showAllTasksDidPress, hasTodayTasks, noOpenTodayTasks, animated);
}

void TodayListInteractor::updateTask(const TodayListDTO::UpdateTask::Request &request)
{
    // The id is stored before the tick is written, so it is already in place for whatever the
    // write sets off.
    if (request.isDone)
        state->taskIdForUndo = request.taskId;
    // Today's ticks do not count towards the review prompt.
    tasksService->tick(request.taskId, request.isDone, false);
}

void TodayListInteractor::hideTasks(const std::vector<std::shared_ptr<Task>> &tasks)
{
    const AppCalendar calendar = AppCalendar::current();
    for (const auto &task : tasks) {
        // The services find a task by its id, so an entry without one is skipped and the rest are
        // still handled.
        if (!task || task->taskId().isNull())
            continue;
        const auto now = dispatch::now();
        // One day is added first and the result is cut back to midnight: at 15:30 on 4 March this
        // gives 5 March 00:00.
        const auto hideDate = calendar.startOfDay(calendar.adding(CalendarUnit::day, 1, now).value_or(now));
        tasksService->setHideDate(task->taskId(), hideDate);
    }
}

void TodayListInteractor::rescheduleTasks(const TodayListDTO::RescheduleTasks::Request &request)
{
    for (const auto &task : request.tasks) {
        if (!task || task->taskId().isNull())
            continue;
        tasksService->setReminderDate(task->taskId(), request.selectedDate);
    }
}

void TodayListInteractor::reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks)
{
    // A drag that could not be saved leaves the sort as it was too.
    if (tasksService->reorderTodayTasks(tasks))
        listSettingsService->updateSort(SortType::manual, true, std::nullopt, ListSettingsType::today);
}

void TodayListInteractor::undoCompletion(const QUuid &taskId)
{
    // Cleared here as well, so a following undoAction does not reverse the same completion again.
    state->taskIdForUndo.reset();
    tasksService->undoCompletion(taskId);
}

void TodayListInteractor::undoAction()
{
    if (!state->taskIdForUndo)
        return;
    // The id is copied out before the reset, which would otherwise destroy the value still needed
    // below. A second undoAction finds nothing and returns.
    const QUuid taskId = *state->taskIdForUndo;
    state->taskIdForUndo.reset();
    tasksService->undoCompletion(taskId);
}

void TodayListInteractor::saveRestorationState()
{
    // The name is the module name under which TodayListAssembly registers the screen.
    stateRestorationService->saveRestorationState(QStringLiteral("todayList"));
}

void TodayListInteractor::trackScreenShown()
{
    listTrackingService->trackScreenShown(QStringLiteral("Today List"), QStringLiteral("TodayListViewController"));
}
