#include "modules/calendar/calendar/CalendarInteractor.h"

#include "platform/foundation/UserDefaults.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/model/Task.h"

void CalendarInteractor::prepareOpenPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::Request &request)
{
    presenter->presentOpenPriorityPreview({request.taskId, request.selectedPriority});
}

void CalendarInteractor::updateTask(const CalendarDTO::UpdateTask::Request &request)
{
    auto storage = tasksService->localStorage();
    // Only a completion that was stored counts towards the review.
    std::function<void()> counted;
    if (request.isDone)
        counted = [presenter = std::weak_ptr<ICalendarPresenter>(presenter)] {
            auto &defaults = foundation::UserDefaults::standard();
            const QString key = QStringLiteral("completedTasks");
            defaults.set(key, defaults.integer(key) + 1);
            if (defaults.integer(key) == reviewRequestCount)
                if (const auto shown = presenter.lock())
                    shown->presentRequestReview();
        };
    storage->withTask(request.taskId, storage->persistentContainer()->viewContext(), [&](std::shared_ptr<Task> task) {
        // A task deleted meanwhile is not reported as completed.
        if (task)
            tasksService->setDone(task, request.isDone, request.taskId, std::move(counted));
    });
}

// Reverses the whole completion, so a repeating task does not end up twice.
void CalendarInteractor::undo()
{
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
    presenter->presentReminderDates(tasksService->reminderDays().value_or(std::vector<foundation::Date>{}));
}

void CalendarInteractor::trackScreenShown(const QString &screenClass)
{
    calendarTrackingService->trackScreenShown(screenClass);
}
