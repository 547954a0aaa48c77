/*
 * Takes the calendar screen's requests, calls the task and tracking services, and reports to the
 * presenter where there is something to show. The one piece of state used here is the task id that
 * undo consumes.
 */
#include "modules/calendar/calendar/CalendarInteractor.h"

#include "store/dates/AppCalendar.h"

void CalendarInteractor::prepareOpenPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::Request &request)
{
    presenter->presentOpenPriorityPreview({request.taskId, request.selectedPriority});
}

void CalendarInteractor::updateTask(const CalendarDTO::UpdateTask::Request &request)
{
    // The callback holds the presenter weakly, so a pending tick does not keep it alive after the
    // screen is gone; the review prompt is then dropped.
    tasksService->tick(request.taskId, request.isDone, true, [presenter = std::weak_ptr<ICalendarPresenter>(presenter)](bool reviewDue) {
        if (const auto shown = presenter.lock(); shown && reviewDue)
            shown->presentRequestReview();
    });
}

// Reverses the whole completion, so a repeating task does not end up twice.
void CalendarInteractor::undo()
{
    // The id is emptied before the service is called, so a second undo in a row does nothing.
    const auto taskId = std::exchange(state->taskIdForUndo, std::nullopt);
    if (taskId)
        tasksService->undoCompletion(*taskId);
}

void CalendarInteractor::prepareOpenNewTask(const CalendarDTO::PrepareOpenNewTask::Request &request)
{
    presenter->presentPrepareOpenNewTask({request.taskId});
}

void CalendarInteractor::selectDate(const CalendarDTO::SelectDate::Request &request)
{
    calendarTrackingService->trackSelectDate(request.date);
}

void CalendarInteractor::fetchReminderDates()
{
    // When the service gives no list, the presenter still gets an empty one.
    presenter->presentReminderDates(tasksService->reminderDays().value_or(std::vector<foundation::Date>{}));
}

void CalendarInteractor::trackScreenShown(const QString &screenClass)
{
    calendarTrackingService->trackScreenShown(screenClass);
}
