/*
 * Carries out task operations for the screens by passing them to CoreDataService, choosing the
 * context and queue each one runs on. Ticking, undoing, removing and scheduling by id run on
 * background contexts and return at once, while the edits use the caller's context and return the
 * store's answer directly. A draft starts with newDraftContext, is changed through those edits on
 * that context, and ends in saveDraft, which also brings the reminder into line. Completions go
 * through writeDone, which announces the update and then does the tracking on the main queue.
 */
#include "store/services/TasksService.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "store/model/UserDefaultsKeys.h"
#include "store/services/CoreDataService.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"

#include <limits>

namespace {

// Observers read the store on the main queue; the view context's merge of the save is queued
// there first, so they see the new state.
void postTaskUpdatedOnMain()
{
    dispatch::Queue::main().async(
        [] { foundation::NotificationCenter::defaultCenter().post(NotificationName::taskUpdated()); });
}

// One more completion towards the review prompt; true when it is the one the prompt waits for.
bool countForReview()
{
    auto &defaults = foundation::UserDefaults::standard();
    const QString key = QString::fromLatin1(UserDefaultsKeys::completedTasks);
    // A damaged file may hold the largest count: it stays there rather than wrap.
    const qint64 stored = defaults.integer(key);
    // A stored 4 becomes 5, while the largest qint64 stays as it is, since adding one would
    // overflow a signed integer.
    const qint64 count = stored < std::numeric_limits<qint64>::max() ? stored + 1 : stored;
    defaults.set(key, count);
    // Equality rather than "at least": the count passes this value once, so later completions do
    // not ask again.
    return count == ITasksService::reviewAtCompletions;
}

}  // namespace

TasksService::TasksService(std::shared_ptr<CoreDataService> localStorage,
                           std::shared_ptr<ITasksTrackingService> trackingService)
    : localStorage_(std::move(localStorage)), trackingService_(std::move(trackingService))
{
}

void TasksService::createTemporaryTask(const std::optional<foundation::Date> &reminderDate,
                                       const std::optional<QUuid> &listId, const objectstore::ContextPtr &context,
                                       std::function<void(std::shared_ptr<Task>)> completion)
{
    auto store = localStorage_;
    // The store call runs on the queue of the caller's context. The block holds the store and the
    // context, so both live until it has run.
    context->perform([store, reminderDate, listId, context, completion = std::move(completion)] {
        store->createTemporaryTask(listId, context, reminderDate, completion);
    });
}

// Ticks a task known by its id alone. With reportMissing false, writeDone returns early for a task
// that was not found, so the properties function here is given a real task and may dereference it.
// The review counter moves in the saved callback, that is, after the store took the change.
void TasksService::tick(const QUuid &taskId, bool isDone, bool countsForReview, std::function<void(bool reviewDue)> saved)
{
    // The task is read once, where it changes; its analytics are what it was before the change.
    writeDone(
        taskId, isDone, false, [](const Task *task) { return task->analyticsProperties(); },
        [isDone, countsForReview, saved = std::move(saved)] {
            // The order of the operands matters: countForReview writes the counter, so it must
            // come last. Reopening a task, or a tick that does not count, leaves the counter
            // alone.
            const bool reviewDue = isDone && countsForReview && countForReview();
            if (saved)
                saved(reviewDue);
        });
}

void TasksService::setDone(const std::shared_ptr<Task> &task, bool isDone, const QUuid &taskId,
                           std::function<void()> saved)
{
    // Read here, on the main queue, where the caller's task lives.
    std::optional<QVariantMap> properties;
    if (isDone && task)
        properties = task->analyticsProperties();
    // The function ignores its argument and returns the values captured above. It therefore also
    // serves when the task is not found, which reportMissing true allows to go on.
    writeDone(taskId, isDone, true, [properties](const Task *) { return properties; }, std::move(saved));
}

// Shared path of tick and setDone. It writes the state on a background context, collects the
// analytics from `properties` and finishes on the main queue. `reportMissing` says whether a task
// that was not found still leads to the update notice and, if the store reports success, to
// tracking and `saved`. When the store reports failure, neither of those two happens.
void TasksService::writeDone(const QUuid &taskId, bool isDone, bool reportMissing,
                             std::function<std::optional<QVariantMap>(const Task *)> properties, std::function<void()> saved)
{
    auto store = localStorage_;
    // Null when a task is reopened, and so also the sign that no analytics are to be gathered or
    // sent.
    auto tracking = isDone ? trackingService_ : nullptr;
    store->persistentContainer()->performBackgroundTask(
        [store, taskId, isDone, reportMissing, tracking, properties = std::move(properties),
         saved = std::move(saved)](const objectstore::ContextPtr &context) {
            bool found = false;
            std::optional<QVariantMap> logged;
            // The callback fills `found` and `logged` by reference, so it has to run before
            // setDone returns. The properties are taken inside it because that is where the task
            // can be read.
            const bool stored = store->setDone(context, taskId, isDone, [&](const Task &task) {
                found = true;
                if (tracking)
                    logged = properties(&task);
            });
            if (!found && !reportMissing)
                return;
            // A missing task has no record to read, so the function gets null and must cope with
            // it; the one from setDone does.
            if (!found && tracking)
                logged = properties(nullptr);
            // Queued before the result is looked at, so observers read the store again even after
            // a failed write. It also comes ahead of the block below, so on the serial main queue
            // they hear of the update before `saved` runs.
            postTaskUpdatedOnMain();
            if (!stored)
                return;
            // Tracking and `saved` share one block, which fixes their order and keeps both on the
            // main queue.
            dispatch::Queue::main().async([tracking, logged, saved] {
                if (tracking)
                    tracking->trackCompleteTask(logged);
                if (saved)
                    saved();
            });
        });
}

// Takes back a completion by id in the background. The store's result is not looked at: the update
// notice goes out in either case, and the review counter is not lowered.
void TasksService::undoCompletion(const QUuid &taskId)
{
    auto store = localStorage_;
    store->persistentContainer()->performBackgroundTask([store, taskId](const objectstore::ContextPtr &context) {
        store->undoCompletion(context, taskId);
        postTaskUpdatedOnMain();
    });
}

std::int64_t TasksService::todayTasksCount()
{
    // Adds the done and the open tasks of today. A count that fails adds 0, so 3 done tasks and a
    // failed open count give 3, and the caller cannot tell this from a true 3.
    std::int64_t total = 0;
    for (bool done : {true, false}) {
        const auto [request, context] = localStorage_->todayFetchRequest(done, SortType::manual, true);
        objectstore::Error error;
        total += context->count(request, &error).value_or(0);
    }
    return total;
}

std::optional<std::int64_t> TasksService::openTodayTasksCount()
{
    // Open tasks only. Here a failed count comes back as an empty optional, which a caller can
    // tell from a real 0. The sort arguments are required by the request but do not change the
    // number.
    const auto [request, context] = localStorage_->todayFetchRequest(false, SortType::manual, true);
    objectstore::Error error;
    return context->count(request, &error);
}

std::optional<std::int64_t> TasksService::openInboxTasksCount()
{
    const auto [request, context] = localStorage_->inboxFetchRequest(false, SortType::manual, true);
    objectstore::Error error;
    return context->count(request, &error);
}

std::optional<std::vector<foundation::Date>> TasksService::reminderDays()
{
    return localStorage_->getReminderDays();
}

// ---------------------------------------------------------------- edits

bool TasksService::setName(const QUuid &taskId, const std::optional<QString> &name, const objectstore::ContextPtr &context,
                           bool save)
{
    // This and the following edits, up to moveTask, run in the caller's flow on the context it
    // passes. `save` goes to the store unchanged, and the returned bool is the store's own.
    return localStorage_->setName(taskId, name, context, save);
}

bool TasksService::setNote(const QUuid &taskId, const std::optional<QString> &note, const objectstore::ContextPtr &context,
                           bool save)
{
    return localStorage_->setNote(taskId, note, context, save);
}

bool TasksService::setPriority(const QUuid &taskId, PriorityType priority, const objectstore::ContextPtr &context, bool save)
{
    return localStorage_->setPriority(taskId, priority, context, save);
}

bool TasksService::setReminderDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                   const objectstore::ContextPtr &context, bool save)
{
    return localStorage_->setReminderDate(taskId, date, context, save);
}

bool TasksService::setHideDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                               const objectstore::ContextPtr &context, bool save)
{
    return localStorage_->setHideDate(taskId, date, context, save);
}

bool TasksService::setLocalNotificationDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                            const objectstore::ContextPtr &context, bool save)
{
    return localStorage_->setLocalNotificationDate(taskId, date, context, save);
}

bool TasksService::updateTaskRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                                    const std::optional<RepeatRuleModel> &rule,
                                    const std::optional<foundation::Date> &reminderDate, const objectstore::ContextPtr &context,
                                    bool save)
{
    return localStorage_->updateTaskRepeat(taskId, repeatPeriod, rule, reminderDate, context, save);
}

bool TasksService::moveTask(const QUuid &taskId, const std::optional<QUuid> &listId, const objectstore::ContextPtr &context,
                            bool save)
{
    return localStorage_->moveTask(taskId, listId, context, save);
}

void TasksService::scheduleReminder(const QUuid &taskId)
{
    // Captured by value in place of `this`, so the background work does not depend on the service
    // still existing.
    auto store = localStorage_;
    store->persistentContainer()->performBackgroundTask(
        [store, taskId](const objectstore::ContextPtr &context) { store->scheduleNotificationForTaskId(context, taskId); });
}

void TasksService::removeTask(const QUuid &taskId)
{
    // Only the id crosses to the background, where the store finds the task in the new context.
    // The call returns before the removal has run and gives no result.
    auto store = localStorage_;
    store->persistentContainer()->performBackgroundTask(
        [store, taskId](const objectstore::ContextPtr &context) { store->removeTask(context, taskId); });
}

bool TasksService::reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks)
{
    // Unlike the edits above, reordering takes the task objects themselves and has no context or
    // save argument.
    return localStorage_->reorderTasks(tasks);
}

bool TasksService::reorderTodayTasks(const std::vector<std::shared_ptr<Task>> &tasks)
{
    return localStorage_->reorderTodayTasks(tasks);
}

bool TasksService::placeTask(const std::shared_ptr<Task> &task, const std::shared_ptr<Task> &previous,
                             const std::shared_ptr<Task> &next)
{
    return localStorage_->placeTask(task, previous, next);
}

// ---------------------------------------------------------------- an editor's draft

objectstore::ContextPtr TasksService::newDraftContext()
{
    // Each draft gets a context of its own, which keeps its unsaved changes apart from those of
    // other contexts until they are saved.
    auto context = localStorage_->persistentContainer()->newBackgroundContext();
    // On a conflict the merge goes property by property and the draft's changes win. If the draft
    // changed the name while a tick elsewhere set the task done, both changes survive.
    context->setMergePolicy(objectstore::MergePolicy::mergeByPropertyObjectTrump);
    return context;
}

void TasksService::withTask(const QUuid &taskId, const objectstore::ContextPtr &context,
                            const std::function<void(std::shared_ptr<Task>)> &body)
{
    localStorage_->withTask(taskId, context, body);
}

// Saves the draft first and touches the reminder afterwards. `task` must not be null, since it is
// read after a successful save.
bool TasksService::saveDraft(const objectstore::ContextPtr &context, const std::shared_ptr<Task> &task, QString *failure)
{
    // On failure the reminder stays as it was and `failure` is left to the store to fill. The
    // keepForRetry mode is passed so that the draft can be saved again.
    if (!localStorage_->saveContext(context, CoreDataService::FailedSave::keepForRetry, failure))
        return false;
    // The reminder follows the stored task only: nothing is scheduled for one that is done.
    if (task->isDone())
        localStorage_->removePendingNotifications({task->taskId()});
    else
        localStorage_->scheduleNotification(task);
    return true;
}
