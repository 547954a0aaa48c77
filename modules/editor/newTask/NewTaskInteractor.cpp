/*
 * Edits one task inside a draft context and shows the result after each change. loadData comes
 * first: it reads the given task or creates a temporary one and puts its id in the state, and
 * without that id the updates and the save do nothing. Each update marks the state as changed,
 * writes through the tasks service, then reads the task back and presents it. saveTask adds the
 * title and commits the draft. The prepare methods read the task afresh and send the presenter
 * what a picker needs.
 */
#include "modules/editor/newTask/NewTaskInteractor.h"

#include "platform/foundation/Strings.h"
#include "store/model/List.h"
#include "store/dates/RepeatPeriod.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"

namespace {

// The one period that may carry a repeat rule.
const QString customPeriod = QStringLiteral("kRepeatCustom");

}  // namespace

// The parameters hide the members of the same name and are moved from here, so code added to the
// body must reach the members through this->.
NewTaskInteractor::NewTaskInteractor(std::shared_ptr<NewTaskState> state, std::shared_ptr<INewTaskPresenter> presenter,
                                     std::shared_ptr<IListSettingsService> listSettingsService,
                                     std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                                     std::shared_ptr<INewTaskTrackingService> newTaskTrackingService,
                                     std::shared_ptr<ITasksService> tasksService, std::shared_ptr<IUserService> userService)
    : state(std::move(state)), presenter(std::move(presenter)), listSettingsService(std::move(listSettingsService)),
      localNotificationsService(std::move(localNotificationsService)),
      newTaskTrackingService(std::move(newTaskTrackingService)), tasksService(std::move(tasksService)),
      userService(std::move(userService))
{
}

// Creates the draft context on first use and keeps it in the state. Creation, edits and save must
// all go through this same context, or the save would miss edits made in another.
const objectstore::ContextPtr &NewTaskInteractor::context()
{
    if (!state->context)
        state->context = tasksService->newDraftContext();
    return state->context;
}

// Reads the task object directly, so it has to run on the context's queue; callers reach it inside
// withTask or performAndWait.
NewTaskDTO::TaskValues NewTaskInteractor::valuesOf(const Task &task)
{
    NewTaskDTO::TaskValues v;
    v.taskId = task.taskId();
    v.name = task.name();
    v.note = task.note();
    v.priority = task.priority();
    v.isDone = task.isDone();
    v.reminderDate = task.reminderDate();
    v.localNotificationDate = task.localNotificationDate();
    v.repeatPeriod = task.repeatPeriod();
    // Rule and list are both optional; when one is missing, its fields stay empty.
    if (const auto rule = task.repeatRule())
        v.repeatRuleModel = RepeatRuleModel::fromStored(rule->frequency(), rule->interval(), rule->weekdaysStr());
    if (const auto list = task.list()) {
        v.listId = list->listId();
        v.listName = list->name();
    }
    v.analyticsProperties = task.analyticsProperties();
    return v;
}

// Compares the localized texts, not the keys, so a period whose text equals that of "kNever"
// counts as no repeat. An empty period gives false, and so does "kNever" itself.
bool NewTaskInteractor::hasRepeat(const std::optional<QString> &repeatPeriod)
{
    if (!repeatPeriod)
        return false;
    return foundation::localized(*repeatPeriod) != foundation::localized(QStringLiteral("kNever"));
}

// Gives nothing when there is no id yet, when the task is not found, or when its id is null. The
// callback fills a local variable by reference, so this relies on withTask finishing the callback
// before it returns.
std::optional<NewTaskDTO::TaskValues> NewTaskInteractor::readTask()
{
    if (!state->taskId)
        return std::nullopt;
    std::optional<NewTaskDTO::TaskValues> values;
    tasksService->withTask(*state->taskId, context(), [&](const std::shared_ptr<Task> &task) {
        if (task && !task->taskId().isNull())
            values = valuesOf(*task);
    });
    return values;
}

std::optional<CommonListSettings> NewTaskInteractor::listSettings(const NewTaskDTO::TaskValues &task) const
{
    if (!listSettingsService)
        return std::nullopt;
    // A task in a list takes that list's settings; one without a list takes those of the inbox.
    if (task.listId)
        return listSettingsService->getCommonListSettings(task.listId, ListSettingsType::plain);
    return listSettingsService->getCommonListSettings(std::nullopt, ListSettingsType::inbox);
}

void NewTaskInteractor::presentTaskStep(const NewTaskDTO::TaskValues &task)
{
    presenter->presentTask({task, hasRepeat(task.repeatPeriod), listSettings(task)});
}

// Reads the task back instead of reusing the request, so the screen shows what the draft really
// holds. Nothing is presented if the task can't be read.
void NewTaskInteractor::representTask()
{
    if (const auto task = readTask())
        presentTaskStep(*task);
}

void NewTaskInteractor::loadData()
{
    // With a known id this only reads and presents, so calling it again creates nothing.
    if (state->taskId) {
        if (const auto task = readTask()) {
            presenter->presentTitle(*task);
            presentTaskStep(*task);
        }
        return;
    }
    // Only one temporary task per editor.
    if (state->isCreatingTask)
        return;
    // Set before the request, because the task may arrive later and a second loadData in between
    // would otherwise create another one.
    state->isCreatingTask = true;
    const auto ctx = context();
    // The callback holds the interactor weakly, so a closed editor is not kept alive by it, but
    // holds the context strongly, so the new task can still be read.
    std::weak_ptr<NewTaskInteractor> weakSelf = weak_from_this();
    tasksService->createTemporaryTask(state->reminderDate, state->listId, ctx,
                                      [weakSelf, ctx](const std::shared_ptr<Task> &task) {
                                          const auto self = weakSelf.lock();
                                          if (!self || !task)
                                              return;
                                          NewTaskDTO::TaskValues values;
                                          // The values are copied on the context's queue, whatever
                                          // thread the callback runs on.
                                          ctx->performAndWait([&] { values = valuesOf(*task); });
                                          // The id is stored before anything is presented, so an
                                          // update made in response already finds the task.
                                          self->state->taskId = values.taskId;
                                          self->state->isCreatingTask = false;
                                          self->presenter->presentTitle(values);
                                          self->presentTaskStep(values);
                                      });
}

void NewTaskInteractor::trackScreenShown(const QString &screenClass)
{
    newTaskTrackingService->trackScreenShown(screenClass);
}

// Only marks that something changed; the text itself stays in the view until saveTask receives it.
void NewTaskInteractor::titleDidChange()
{
    state->hasUserChanges = true;
}

// While a save runs, and after it succeeds, isSaving stays true and the answer is false. A failed
// save clears the flag, so a typed title counts as unsaved again: true && !false gives true.
bool NewTaskInteractor::hasUnsavedChanges() const
{
    return state->hasUserChanges && !state->isSaving;
}

void NewTaskInteractor::saveTask(const QString &title)
{
    // Ignores a second Save while one is running or after one has succeeded, so the task is not
    // saved or tracked twice.
    if (!state->taskId || state->isSaving)
        return;
    state->isSaving = true;
    const QUuid taskId = *state->taskId;
    const auto ctx = context();
    // Two flags tell the failures apart: found is false when the task is gone, and saved is false
    // when the store refused it.
    bool found = false;
    bool saved = false;
    QString failure;
    NewTaskDTO::TaskValues values;
    tasksService->withTask(taskId, ctx, [&](const std::shared_ptr<Task> &task) {
        if (!task)
            return;
        found = true;
        // The name goes in before saveDraft so that it is part of what is committed.
        tasksService->setName(taskId, title, ctx, false);
        // Nothing is scheduled for a task that never reached the store. What the user entered
        // stays in the editing context for the next Save; this screen says why it was not saved.
        saved = tasksService->saveDraft(ctx, task, &failure);
        if (!saved)
            return;
        // Read after the save, so the tracked properties describe the task as stored.
        values = valuesOf(*task);
    });
    if (!found || !saved) {
        // Cleared before the failure is presented, so the user can press Save again.
        state->isSaving = false;
        // A refused save shows the store's reason, a blank line and the general message; a missing
        // task shows its own message, as there is no reason to add.
        presenter->presentSaveFailed(found ? failure + QStringLiteral("\n\n")
                                                 + foundation::localized(QStringLiteral("kSaveTaskFailedMessage"))
                                           : foundation::localized(QStringLiteral("kSaveTaskGoneMessage")));
        return;
    }
    newTaskTrackingService->trackCreateTask(state->source, values.analyticsProperties);
    presenter->presentSaved();
}

void NewTaskInteractor::updateTaskSelectedDate(const NewTaskDTO::UpdateTaskSelectedDate::Request &request)
{
    if (!state->taskId)
        return;
    state->hasUserChanges = true;
    // A date set here is not recorded in dueDateFromReminder, so a later reminder change leaves it
    // alone unless the two happen to be equal.
    tasksService->setReminderDate(*state->taskId, request.selectedDate, context(), false);
    representTask();
}

// Example for a task without a due date: the switch reports 9:00, and both the due date and
// dueDateFromReminder become 9:00. The wheel then reports 9:05; the due date still equals the
// remembered 9:00, so both move to 9:05. Switching off clears both, unless the task repeats. Had
// the user picked a due date of 10:00 in between, it would differ from the remembered time and
// stay.
void NewTaskInteractor::updateTaskSelectedTime(const NewTaskDTO::UpdateTaskSelectedTime::Request &request)
{
    if (!state->taskId)
        return;
    state->hasUserChanges = true;
    const auto ctx = context();
    tasksService->setLocalNotificationDate(*state->taskId, request.selectedTime, ctx, false);
    // A task without a due date is due at the reminder time the user chooses: the picker reports
    // every step (the switch first, then each turn of the wheel), and the due date follows them
    // for as long as it is the one the reminder gave.
    const auto task = readTask();
    // An empty due date is tested on its own, since the remembered one may still hold an earlier
    // time.
    const bool follows = task && (!task->reminderDate || task->reminderDate == state->dueDateFromReminder);
    if (follows && request.selectedTime) {
        tasksService->setReminderDate(*state->taskId, request.selectedTime, ctx, false);
        // Remembered exactly as written, because the next call compares the due date with it.
        state->dueDateFromReminder = request.selectedTime;
    } else if (follows && task->reminderDate && !hasRepeat(task->repeatPeriod)) {
        // Switched off again: no reminder was chosen, and the task is again without a due date.
        tasksService->setReminderDate(*state->taskId, std::nullopt, ctx, false);
        // Forgotten together with the due date; otherwise a date the user later picks at that same
        // moment would be taken for one the reminder gave.
        state->dueDateFromReminder.reset();
    }
    representTask();
}

// With "kRepeatCustom" the rule is passed on; with a preset or an empty period the service
// receives no rule, even if the request holds one.
void NewTaskInteractor::updateTaskRepeatPeriod(const NewTaskDTO::UpdateTaskRepeatPeriod::Request &request)
{
    if (!state->taskId)
        return;
    state->hasUserChanges = true;
    // A rule belongs to the custom period only; kept with a preset it would win over the preset.
    const auto rule = request.repeatPeriod == customPeriod ? request.repeatRuleModel : std::nullopt;
    tasksService->updateTaskRepeat(*state->taskId, request.repeatPeriod, rule, request.reminderDate, context(), false);
    representTask();
}

void NewTaskInteractor::updateTaskNotes(const std::optional<QString> &text)
{
    if (!state->taskId)
        return;
    state->hasUserChanges = true;
    tasksService->setNote(*state->taskId, text, context(), false);
    representTask();
}

void NewTaskInteractor::updateTaskPriority(PriorityType priority)
{
    if (!state->taskId)
        return;
    state->hasUserChanges = true;
    tasksService->setPriority(*state->taskId, priority, context(), false);
    representTask();
}

void NewTaskInteractor::updateTaskList(const NewTaskDTO::UpdateTaskList::Request &request)
{
    if (!state->taskId)
        return;
    state->hasUserChanges = true;
    // The read that follows sees the new list, so the screen also gets that list's settings, or
    // the inbox ones when listId is empty.
    tasksService->moveTask(*state->taskId, request.listId, context(), false);
    representTask();
}

// Tracked only once the task has been read; the other prepare methods track first, even if no
// picker opens.
void NewTaskInteractor::prepareOpenCalendarPreview()
{
    const auto task = readTask();
    if (!task)
        return;
    newTaskTrackingService->trackCalendarPreview();
    presenter->presentPrepareOpenCalendarPreview({task->taskId, task->reminderDate});
}

// Asks for permission first and then checks it, so the picker data arrives only after both
// answers. The date is read before the asking and is not refreshed afterwards.
void NewTaskInteractor::prepareOpenLocalNotificationsPreview()
{
    newTaskTrackingService->trackLocalNotificationsPreview();
    const auto task = readTask();
    if (!task)
        return;
    const auto service = localNotificationsService;
    const auto center = service ? service->notificationCenter() : nullptr;
    // Without a service or a notification centre nothing is presented.
    if (!center)
        return;
    std::weak_ptr<NewTaskInteractor> weakSelf = weak_from_this();
    // The list the editor was opened with tints the picker, whatever list the task has now.
    NewTaskDTO::PrepareOpenLocalNotificationsPreview::Response response{state->listId, task->taskId,
                                                                         task->localNotificationDate, false};
    using usernotifications::AuthorizationOption;
    // The direct answer and its error are ignored; the check that follows decides. The service is
    // captured by value so that it still exists when the answer comes.
    center->requestAuthorization(AuthorizationOption::alert | AuthorizationOption::badge | AuthorizationOption::sound,
                                 [service, weakSelf, response](bool, const std::optional<usernotifications::NotificationError> &) {
                                     // The lambda is mutable because it writes the answer into its
                                     // own copy of the response.
                                     service->checkAuthorization([weakSelf, response](bool allowed) mutable {
                                         const auto self = weakSelf.lock();
                                         if (!self)
                                             return;
                                         response.isLocalNotificationsAllowed = allowed;
                                         self->presenter->presentPrepareOpenLocalNotificationsPreview(response);
                                     });
                                 });
}

void NewTaskInteractor::prepareOpenRepeatPeriodPreview()
{
    newTaskTrackingService->trackRepeatPeriodPreview();
    const auto task = readTask();
    if (!task)
        return;
    presenter->presentPrepareOpenRepeatPeriodPreview(
        {task->taskId, task->repeatPeriod, task->repeatRuleModel, task->reminderDate});
}

void NewTaskInteractor::prepareOpenNotes()
{
    newTaskTrackingService->trackNotes();
    const auto task = readTask();
    if (!task)
        return;
    presenter->presentPrepareOpenNotes({task->taskId, task->note});
}

void NewTaskInteractor::prepareOpenPriorityPreview()
{
    newTaskTrackingService->trackPriorityPreview();
    const auto task = readTask();
    if (!task)
        return;
    // A stored number that matches no priority type opens the picker on none.
    presenter->presentPrepareOpenPriorityPreview(
        {task->taskId, priorityTypeFromRawValue(task->priority).value_or(PriorityType::none)});
}

void NewTaskInteractor::prepareOpenListPreview()
{
    newTaskTrackingService->trackListPreview();
    const auto task = readTask();
    if (!task)
        return;
    // Passes the task's present list, while the reminder picker gets the one the editor was opened
    // with.
    presenter->presentPrepareOpenListPreview({task->taskId, task->listId});
}
