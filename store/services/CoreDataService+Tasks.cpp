/*
 * Creates, edits, orders and deletes tasks. A public setter goes through performEdit, which picks
 * the context and its queue, then an InContext method, which calls editTask to look the task up,
 * apply the change, trace it and save if asked. A task that is gone counts as success, so false
 * from these edits means a failed save. Manual order works instead on objects the caller holds and
 * saves the view context. Pending reminders are withdrawn only after the deletion or the cleared
 * due date has been saved.
 */
#include "store/services/CoreDataService.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Uuid.h"
#include "store/model/List.h"
#include "store/model/ManualOrder.h"
#include "store/services/StoreTrace.h"
#include "store/model/Task.h"
#include "store/model/TaskQueries.h"

using objectstore::ContextPtr;
using objectstore::Key;

// Null means no match came back; callers take it as a task that is gone.
std::shared_ptr<Task> CoreDataService::fetchTask(const ContextPtr &context, const QUuid &taskId)
{
    objectstore::Error error;
    const auto found = context->fetchAs<Task>(TaskQueries::taskWithId(taskId), &error);
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<List> CoreDataService::fetchList(const ContextPtr &context, const QUuid &listId)
{
    auto request = List::fetchRequest();
    request.predicate = Key(QStringLiteral("listId")) == listId;
    request.fetchLimit = 1;
    objectstore::Error error;
    const auto found = context->fetchAs<List>(request, &error);
    return found.empty() ? nullptr : found.front();
}

// A null context gets a fresh background one. performAndWait returns only when body has run, which
// lets the lambdas capture locals by reference. Pass a context of your own with save false: the
// one made here is not handed back, so an unsaved edit in it would be out of reach.
bool CoreDataService::performEdit(const ContextPtr &context, const std::function<bool(const ContextPtr &)> &body)
{
    const ContextPtr ctx = context ? context : persistentContainer()->newBackgroundContext();
    bool saved = true;
    ctx->performAndWait([&] { saved = body(ctx); });
    return saved;
}

// True covers three outcomes: the task was missing and apply did not run, the edit was made but
// left unsaved because save is false, or it was saved. found is there for callers that must tell
// the first from the others.
bool CoreDataService::editTask(const ContextPtr &context, const QUuid &taskId, bool save,
                               const std::function<void(Task &)> &apply, bool *found)
{
    const auto task = fetchTask(context, taskId);
    if (found)
        *found = task != nullptr;
    if (!task)
        return true;
    apply(*task);
    StoreTrace::print(StoreTrace::updateTask, *task);
    return !save || saveContext(context);
}

// Inserts without saving or tracing; both are the caller's part. List order and today order start
// from the same date and drift apart once either is rearranged.
std::shared_ptr<Task> CoreDataService::insertTask(foundation::Date createdDate, foundation::Date orderDate,
                                                  const std::optional<foundation::Date> &reminderDate,
                                                  const std::optional<QString> &name, bool isDone,
                                                  const std::optional<QString> &note, qint16 priority,
                                                  const ContextPtr &context)
{
    auto task = context->insert<Task>();
    task->setTaskId(foundation::makeUuid());
    task->setCreatedDate(createdDate);
    task->setSyncDate(dispatch::now());
    task->setDisplayOrderDate(orderDate);
    task->setTodayDisplayOrderDate(orderDate);
    task->setReminderDate(reminderDate);
    task->setName(name);
    task->setIsDone(isDone);
    task->setNote(note);
    task->setPriority(priority);
    return task;
}

// The task stays unsaved in the context until someone saves or rolls it back. An id whose list is
// not found gives a task in no list, which is where the inbox query looks. The completion runs
// later on the main queue, and its captured pointer keeps the task object alive until then.
void CoreDataService::createTemporaryTask(const std::optional<QUuid> &listId, const ContextPtr &context,
                                          const std::optional<foundation::Date> &reminderDate,
                                          const std::function<void(std::shared_ptr<Task>)> &completion)
{
    std::shared_ptr<List> list;
    if (listId)
        list = fetchList(context, *listId);
    const foundation::Date now = dispatch::now();
    auto task = insertTask(now, now, reminderDate, std::nullopt, false, std::nullopt, 0, context);
    if (list)
        list->addToTasks(task);
    StoreTrace::print(StoreTrace::createTemporaryTask, *task);
    if (completion)
        dispatch::Queue::main().async([completion, task] { completion(task); });
}

// The body runs on the context's queue before this returns, and receives null when the task is not
// found.
void CoreDataService::withTask(const QUuid &taskId, const ContextPtr &context,
                               const std::function<void(std::shared_ptr<Task>)> &body)
{
    context->performAndWait([&] { withTaskInContext(context, taskId, body); });
}

void CoreDataService::withTaskInContext(const ContextPtr &context, const QUuid &taskId,
                                        const std::function<void(std::shared_ptr<Task>)> &body)
{
    if (body)
        body(fetchTask(context, taskId));
}

// --- Edits ----------------------------------------------------------------------------------------

bool CoreDataService::moveTask(const QUuid &taskId, const std::optional<QUuid> &listId, const ContextPtr &context,
                               bool save)
{
    return performEdit(context, [&](const ContextPtr &ctx) { return moveTaskInContext(ctx, taskId, listId, save); });
}

bool CoreDataService::moveTaskInContext(const ContextPtr &context, const QUuid &taskId,
                                        const std::optional<QUuid> &listId, bool save)
{
    return editTask(context, taskId, save, [&](Task &task) {
        // No id and an id whose list is not found have the same effect: the task leaves its list
        // and belongs to none.
        task.setList(listId ? fetchList(context, *listId) : nullptr);
    });
}

bool CoreDataService::setName(const QUuid &taskId, const std::optional<QString> &name, const ContextPtr &context,
                              bool save)
{
    return performEdit(
        context, [&](const ContextPtr &ctx) { return setTaskTextInContext(ctx, taskId, name, save, TaskTextAttribute::name); });
}

bool CoreDataService::setNote(const QUuid &taskId, const std::optional<QString> &note, const ContextPtr &context,
                              bool save)
{
    return performEdit(
        context, [&](const ContextPtr &ctx) { return setTaskTextInContext(ctx, taskId, note, save, TaskTextAttribute::note); });
}

// Name and note share this path; an attribute other than name writes the note, so a third text
// attribute would need a branch of its own.
bool CoreDataService::setTaskTextInContext(const ContextPtr &context, const QUuid &taskId,
                                           const std::optional<QString> &text, bool save, TaskTextAttribute attribute)
{
    return editTask(context, taskId, save, [&](Task &task) {
        if (attribute == TaskTextAttribute::name)
            task.setName(text);
        else
            task.setNote(text);
    });
}

bool CoreDataService::setReminderDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                      const ContextPtr &context, bool save)
{
    return performEdit(context, [&](const ContextPtr &ctx) { return setReminderDateInContext(ctx, taskId, date, save); });
}

bool CoreDataService::setReminderDateInContext(const ContextPtr &context, const QUuid &taskId,
                                               const std::optional<foundation::Date> &date, bool save)
{
    // editTask also returns true for a missing task, so its result alone cannot justify
    // withdrawing a reminder. A new date is only stored here; nothing is scheduled.
    bool found = false;
    const bool saved = editTask(context, taskId, save, [&](Task &task) {
        task.setReminderDate(date);
        if (date)
            return;
        // Without a due date nothing can repeat or remind.
        task.setRepeatPeriod(std::nullopt);
        task.setRepeatRuleModel(std::nullopt);
        task.setLocalNotificationDate(std::nullopt);
    }, &found);
    // Only once saved: an unsaved change may still be dropped (the editor's Close, a failed
    // save), and the pending reminder then has to stay. Whoever saves such a context later
    // schedules the reminder again.
    if (found && save && saved && !date)
        removePendingNotifications({taskId});
    return saved;
}

bool CoreDataService::setHideDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                  const ContextPtr &context, bool save)
{
    return performEdit(context, [&](const ContextPtr &ctx) {
        return setTaskDateInContext(ctx, taskId, date, save, TaskDateAttribute::hideDate);
    });
}

bool CoreDataService::setLocalNotificationDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                               const ContextPtr &context, bool save)
{
    return performEdit(context, [&](const ContextPtr &ctx) {
        return setTaskDateInContext(ctx, taskId, date, save, TaskDateAttribute::localNotificationDate);
    });
}

// As with the texts, whatever is not hideDate writes the reminder time. Storing that time does not
// schedule the reminder.
bool CoreDataService::setTaskDateInContext(const ContextPtr &context, const QUuid &taskId,
                                           const std::optional<foundation::Date> &date, bool save,
                                           TaskDateAttribute attribute)
{
    return editTask(context, taskId, save, [&](Task &task) {
        if (attribute == TaskDateAttribute::hideDate)
            task.setHideDate(date);
        else
            task.setLocalNotificationDate(date);
    });
}

bool CoreDataService::setPriority(const QUuid &taskId, PriorityType priority, const ContextPtr &context, bool save)
{
    // The store holds the priority as its raw number.
    return performEdit(context, [&](const ContextPtr &ctx) { return setPriorityInContext(ctx, taskId, rawValue(priority), save); });
}

bool CoreDataService::setPriorityInContext(const ContextPtr &context, const QUuid &taskId, qint16 priority, bool save)
{
    return editTask(context, taskId, save, [&](Task &task) { task.setPriority(priority); });
}

bool CoreDataService::updateTaskRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                                       const std::optional<RepeatRuleModel> &rule,
                                       const std::optional<foundation::Date> &reminderDate, const ContextPtr &context,
                                       bool save)
{
    return performEdit(context, [&](const ContextPtr &ctx) {
        return updateTaskRepeatInContext(ctx, taskId, repeatPeriod, rule, reminderDate, save);
    });
}

bool CoreDataService::updateTaskRepeatInContext(const ContextPtr &context, const QUuid &taskId,
                                                const std::optional<QString> &repeatPeriod,
                                                const std::optional<RepeatRuleModel> &rule,
                                                const std::optional<foundation::Date> &reminderDate, bool save)
{
    return editTask(context, taskId, save, [&](Task &task) {
        task.setRepeatPeriod(repeatPeriod);
        // A date passed in wins, otherwise the stored one stays, and only a task with neither gets
        // the present moment, so that the repeat has a due date to go with it. With 1 May stored,
        // passing 5 May gives 5 May and passing none keeps 1 May.
        if (reminderDate)
            task.setReminderDate(reminderDate);
        else if (!task.reminderDate())
            task.setReminderDate(dispatch::now());
        // The task keeps one rule record, changed in place; no rule deletes it.
        task.setRepeatRuleModel(rule);
    });
}

// --- Manual order -------------------------------------------------------------------------------

bool CoreDataService::reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks)
{
    return reorder(tasks, false);
}

bool CoreDataService::reorderTodayTasks(const std::vector<std::shared_ptr<Task>> &tasks)
{
    return reorder(tasks, true);
}

// The tasks come in the wanted order and should be objects of the view context, the one saved at
// the end. today selects which of the two order dates is read and written, so the today order can
// be arranged without disturbing the order in the lists.
bool CoreDataService::reorder(const std::vector<std::shared_ptr<Task>> &tasks, bool today)
{
    // Only the tasks that are out of order get a new value, and only they are traced.
    std::vector<foundation::Date> current;
    current.reserve(tasks.size());
    for (const auto &task : tasks)
        current.push_back(today ? task->todayDisplayOrderDate() : task->displayOrderDate());
    // One slot per task, matched by index; an empty slot means the task keeps its date.
    const auto values = ManualOrder::reassign(current, dispatch::now());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!values[i])
            continue;
        if (today)
            tasks[i]->setTodayDisplayOrderDate(*values[i]);
        else
            tasks[i]->setDisplayOrderDate(*values[i]);
        StoreTrace::print(StoreTrace::updateTask, *tasks[i]);
    }
    return saveContext(persistentContainer()->viewContext());
}

// A null previous or next stands for an open end. Only the list order changes, not the today
// order.
bool CoreDataService::placeTask(const std::shared_ptr<Task> &task, const std::shared_ptr<Task> &previous,
                                const std::shared_ptr<Task> &next)
{
    if (!task)
        return false;
    auto orderOf = [](const std::shared_ptr<Task> &t) {
        return t ? std::optional<foundation::Date>(t->displayOrderDate()) : std::nullopt;
    };
    const auto value = ManualOrder::between({.previous = orderOf(previous), .next = orderOf(next)}, dispatch::now());
    // No date could be found between the neighbours, and nothing has been changed yet. A failed
    // save below also gives false.
    if (!value)
        return false;
    task->setDisplayOrderDate(*value);
    StoreTrace::print(StoreTrace::updateTask, *task);
    return saveContext(persistentContainer()->viewContext());
}

bool CoreDataService::removeTask(const ContextPtr &context, const QUuid &taskId)
{
    const auto task = fetchTask(context, taskId);
    if (!task)
        return true;
    // Traced before the delete, while its values can still be read.
    StoreTrace::print(StoreTrace::removeTask, *task);
    context->deleteObject(task);
    if (!saveContext(context))
        return false;
    // If the save fails the task is still in the store, so its reminder stays until this point.
    removePendingNotifications({taskId});
    return true;
}
