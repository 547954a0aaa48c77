/*
 * Copies the task store's lists and tasks into plain records, and writes a batch of changed
 * records back in a single save. Each call opens its own background context and touches managed
 * objects only inside performAndWait; what leaves it are records and ids. apply puts lists in
 * place before tasks, then removes, then saves, and changes reminders only once the save has
 * succeeded.
 */
#include "mirror/MirrorStore.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/services/CoreDataService.h"
#include "store/model/List.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"

#include <QDateTime>
#include <QHash>

using objectstore::ContextPtr;
using objectstore::Key;

namespace {

std::shared_ptr<Task> findTask(const ContextPtr &context, const QUuid &taskId)
{
    auto request = Task::fetchRequest();
    request.predicate = Key(QStringLiteral("taskId")) == taskId;
    request.fetchLimit = 1;
    const auto found = context->fetchAs<Task>(request);
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<List> findList(const ContextPtr &context, const QUuid &listId)
{
    auto request = List::fetchRequest();
    request.predicate = Key(QStringLiteral("listId")) == listId;
    request.fetchLimit = 1;
    const auto found = context->fetchAs<List>(request);
    return found.empty() ? nullptr : found.front();
}

// Leaves listId and syncDate alone: apply sets those once, when it inserts the object.
void write(List &list, const ListRecord &r)
{
    list.setName(r.name);
    list.setColor(r.color);
    list.setIcon(r.icon);
    list.setIsHideCompletedTasks(r.isHideCompletedTasks);
    list.setShowOverdueTasks(r.showOverdueTasks);
    list.setSort(r.sort);
    list.setSortAscending(r.sortAscending);
    list.setCreatedDate(r.createdDate);
    list.setDisplayOrderDate(r.displayOrderDate);
}

void write(const ContextPtr &context, Task &task, const TaskRecord &r)
{
    task.setName(r.name);
    task.setNote(r.note);
    task.setPriority(r.priority);
    task.setReminderDate(r.reminderDate);
    task.setLocalNotificationDate(r.localNotificationDate);
    task.setCompletedDate(r.completedDate);
    task.setHideDate(r.hideDate);
    task.setIsDone(r.isDone);
    task.setCreatedDate(r.createdDate);
    task.setDisplayOrderDate(r.displayOrderDate);
    task.setTodayDisplayOrderDate(r.todayDisplayOrderDate);
    task.setRepeatPeriod(r.repeatPeriod);
    // A record without a list, or one naming a list that is not found, leaves the task in no list.
    std::shared_ptr<List> list = r.listId ? findList(context, *r.listId) : nullptr;
    const auto current = task.list();
    // Compares ids, with the null id standing for no list, so the relation is set only when it
    // really changes.
    if ((current ? current->listId() : QUuid()) != (list ? list->listId() : QUuid()))
        task.setList(list);
    auto rule = task.repeatRule();
    if (r.rule) {
        // An existing rule object is reused and overwritten; only a task that had none gets a new
        // one.
        if (!rule) {
            rule = context->insert<RepeatRule>();
            rule->setSyncDate(dispatch::now());
            task.setRepeatRule(rule);
        }
        rule->setFrequency(r.rule->frequency);
        rule->setInterval(r.rule->interval);
        rule->setWeekdaysStr(r.rule->weekdaysStr);
    } else if (rule) {
        // The record has no rule but the task does, so the stored rule is deleted.
        context->deleteObject(rule);
    }
}

}  // namespace

MirrorStore::MirrorStore(std::shared_ptr<CoreDataService> store) : store_(std::move(store)) {}

MirrorStore::Snapshot MirrorStore::snapshot() const
{
    Snapshot out;
    const auto context = store_->persistentContainer()->newBackgroundContext();
    context->performAndWait([&] {
        for (const auto &list : context->fetchAs<List>(List::fetchRequest()))
            out.lists.push_back(ListRecord::fromList(*list));
        // Tasks without an id are left out, as nothing could match them to a resource. The rest
        // are split by whether they have a name.
        for (const auto &task : context->fetchAs<Task>(Task::fetchRequest()))
            if (!task->taskId().isNull())
                (task->name() ? out.tasks : out.unnamed).push_back(TaskRecord::fromTask(*task));
    });
    return out;
}

bool MirrorStore::apply(const Changes &changes)
{
    // An empty batch counts as saved, so callers such as SyncEngine::pullCollection may pass one
    // without checking.
    if (changes.isEmpty())
        return true;
    const auto context = store_->persistentContainer()->newBackgroundContext();
    bool saved = false;
    // Ids are only collected while objects change; the reminders themselves are touched after the
    // save.
    QList<QUuid> reschedule, unschedule;
    context->performAndWait([&] {
        const auto now = dispatch::now();
        for (const ListRecord &r : changes.upsertLists) {
            auto list = findList(context, r.listId);
            if (!list) {
                list = context->insert<List>();
                list->setListId(r.listId);
                list->setSyncDate(now);
            }
            write(*list, r);
        }
        // Runs after the lists because write looks up the task's list: a task that arrives
        // together with its new list would otherwise end up in none.
        for (const TaskRecord &r : changes.upsertTasks) {
            auto task = findTask(context, r.taskId);
            if (!task) {
                task = context->insert<Task>();
                task->setTaskId(r.taskId);
                task->setSyncDate(now);
            }
            // Afterwards the task is sorted by its reminder. One that is done or has no
            // notification date is unscheduled, any other is scheduled: a completed task with a
            // date tomorrow loses its reminder.
            write(context, *task, r);
            (r.isDone || !r.localNotificationDate ? unschedule : reschedule).append(r.taskId);
        }
        // An id that is not found is skipped, so removing a task that is already gone is no error.
        for (const QUuid &id : changes.removeTasks)
            if (const auto task = findTask(context, id)) {
                context->deleteObject(task);
                unschedule.append(id);
            }
        for (const QUuid &id : changes.removeLists)
            if (const auto list = findList(context, id)) {
                // The ids are gathered before the list is deleted, since its tasks go with it and
                // their reminders must still be cancelled.
                for (const auto &task : list->tasks())
                    unschedule.append(task->taskId());
                context->deleteObject(list);  // its tasks go with it
            }
        // One save covers the whole batch.
        saved = store_->saveContext(context);
        // Still inside performAndWait, because scheduling is handed the same context.
        if (saved)
            for (const QUuid &id : reschedule)
                store_->scheduleNotificationForTaskId(context, id);
    });
    // After a failed save the pending reminders stay as they were, matching the unchanged tasks.
    if (saved && !unschedule.isEmpty())
        store_->removePendingNotifications(unschedule);
    return saved;
}
