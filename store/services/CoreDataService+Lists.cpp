/*
 * Inserts, reads, changes, orders and deletes lists of tasks in the object store. Work happens in
 * the context the caller passes or, for the reads, the sort choice and the reordering, in the view
 * context. Setters alter objects in memory only; saveContext makes the change lasting, and on
 * failure it rolls the context back unless told to keep the changes. A change or removal aimed at
 * a list that is gone reports success, so false means a failed save.
 */
#include "store/services/CoreDataService.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Uuid.h"
#include "store/model/List.h"
#include "store/services/StoreTrace.h"
#include "store/model/Task.h"

using objectstore::ContextPtr;

// Only inserts: nothing is kept until the caller saves the context. The creation date doubles as
// the order date, so in the ascending order of getLists a new list comes after those ordered
// earlier.
std::shared_ptr<List> CoreDataService::insertList(const std::optional<QString> &name, bool isHideCompletedTasks,
                                                  bool showOverdueTasks, qint16 sort, bool sortAscending,
                                                  const ContextPtr &context)
{
    const foundation::Date created = dispatch::now();
    auto list = context->insert<List>();
    list->setCreatedDate(created);
    list->setSyncDate(dispatch::now());
    list->setIcon(QStringLiteral("tag"));
    list->setListId(foundation::makeUuid());
    list->setName(name);
    list->setDisplayOrderDate(created);
    list->setColor(QStringLiteral("p0color0"));
    list->setIsHideCompletedTasks(isHideCompletedTasks);
    list->setShowOverdueTasks(showOverdueTasks);
    list->setSort(sort);
    list->setSortAscending(sortAscending);
    StoreTrace::print(StoreTrace::createList, *list);
    return list;
}

bool CoreDataService::createList(const ContextPtr &context, const std::optional<QString> &name,
                                 bool isHideCompletedTasks, bool showOverdueTasks, qint16 sort, bool sortAscending,
                                 const std::function<void(std::shared_ptr<List>)> &completion, QString *failure)
{
    auto list = insertList(name, isHideCompletedTasks, showOverdueTasks, sort, sortAscending, context);
    // Asking for the failure text selects keepForRetry, under which saveContext leaves the pending
    // changes in the context; the rollback below is what clears them in that case.
    const bool saved = failure ? saveContext(context, FailedSave::keepForRetry, failure) : saveContext(context);
    if (!saved) {
        // Not kept for another try here: the caller makes a new list then.
        context->rollback();
        list.reset();
    }
    // Runs before this returns, and with a null list when the save failed.
    if (completion)
        completion(list);
    return saved;
}

std::shared_ptr<List> CoreDataService::getList(const QUuid &listId)
{
    return fetchList(persistentContainer()->viewContext(), listId);
}

std::vector<std::shared_ptr<List>> CoreDataService::getLists()
{
    auto request = List::fetchRequest();
    request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("displayOrderDate"), true)};
    objectstore::Error error;
    return persistentContainer()->viewContext()->fetchAs<List>(request, &error);
}

bool CoreDataService::updateList(const QUuid &listId, const ListChanges &changes, const ContextPtr &context)
{
    return performEdit(context, [&](const ContextPtr &ctx) { return updateListInContext(ctx, listId, changes); });
}

bool CoreDataService::updateListInContext(const ContextPtr &context, const QUuid &listId, const ListChanges &changes)
{
    // A list deleted meanwhile (say, on another device) is not an error: the write is dropped.
    const auto list = fetchList(context, listId);
    if (!list)
        return true;
    if (changes.color)
        list->setColor(changes.color);
    if (changes.name)
        list->setName(changes.name);
    if (changes.icon)
        list->setIcon(changes.icon);
    // Tests whether a value is present, not what it is: a present false is stored, while an absent
    // one leaves the flag as it was.
    if (changes.isHideCompletedTasks)
        list->setIsHideCompletedTasks(*changes.isHideCompletedTasks);
    if (changes.showOverdueTasks)
        list->setShowOverdueTasks(*changes.showOverdueTasks);
    StoreTrace::print(StoreTrace::updateList, *list);
    return saveContext(context);
}

bool CoreDataService::updateListSort(qint16 sort, bool ascending, const QUuid &listId)
{
    const auto view = persistentContainer()->viewContext();
    const auto list = fetchList(view, listId);
    if (!list)
        return true;
    list->setSort(sort);
    list->setSortAscending(ascending);
    StoreTrace::print(StoreTrace::updateList, *list);
    return saveContext(view);
}

bool CoreDataService::reorderLists(const std::vector<std::shared_ptr<List>> &lists)
{
    std::optional<foundation::Date> previous;
    for (const auto &list : lists) {
        foundation::Date order = dispatch::now();
        // Keeps the dates strictly rising even if the clock repeats or steps back: readings of
        // 500, 500 and 499 microseconds become 500, 501 and 502. Equal dates would leave getLists
        // without a defined order.
        if (previous && order <= *previous)
            order = foundation::Date::fromMicrosecondsSince1970(previous->microsecondsSince1970() + 1);
        previous = order;
        list->setDisplayOrderDate(order);
        StoreTrace::print(StoreTrace::updateList, *list);
    }
    return saveContext(persistentContainer()->viewContext());
}

bool CoreDataService::removeList(const ContextPtr &context, const QUuid &listId)
{
    const auto list = fetchList(context, listId);
    if (!list)
        return true;
    StoreTrace::print(StoreTrace::removeList, *list);
    // Collected before the delete, while the tasks can still be reached through the list.
    QList<QUuid> ids;
    for (const auto &task : Task::fromObjects(list->objects(QStringLiteral("tasks"))))
        if (!task->taskId().isNull())
            ids << task->taskId();
    // The list's tasks (and their rules) go with it.
    context->deleteObject(list);
    if (!saveContext(context))
        return false;
    // Only after the save: had it failed, the tasks would still exist and need their reminders.
    if (!ids.isEmpty())
        removePendingNotifications(ids);
    return true;
}
