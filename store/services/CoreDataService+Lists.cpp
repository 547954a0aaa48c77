#include "store/services/CoreDataService.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Uuid.h"
#include "store/model/List.h"
#include "store/services/StoreTrace.h"
#include "store/model/Task.h"

using objectstore::ContextPtr;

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

void CoreDataService::createList(const ContextPtr &context, const std::optional<QString> &name,
                                 bool isHideCompletedTasks, bool showOverdueTasks, qint16 sort, bool sortAscending,
                                 const std::function<void(std::shared_ptr<List>)> &completion)
{
    auto list = insertList(name, isHideCompletedTasks, showOverdueTasks, sort, sortAscending, context);
    saveContext(context);
    if (completion)
        completion(list);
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

void CoreDataService::updateList(const std::optional<QString> &name, const std::optional<QString> &color,
                                 const std::optional<QString> &icon, std::optional<bool> isHideCompletedTasks,
                                 std::optional<bool> showOverdueTasks, const QUuid &listId, const ContextPtr &context)
{
    performEdit(context, [&](const ContextPtr &ctx) {
        updateListInContext(ctx, listId, color, name, icon, isHideCompletedTasks, showOverdueTasks);
    });
}

void CoreDataService::updateListInContext(const ContextPtr &context, const QUuid &listId,
                                          const std::optional<QString> &color, const std::optional<QString> &name,
                                          const std::optional<QString> &icon, std::optional<bool> isHideCompletedTasks,
                                          std::optional<bool> showOverdueTasks)
{
    // A list deleted meanwhile (say, on another device) is not an error: the write is dropped.
    const auto list = fetchList(context, listId);
    if (!list)
        return;
    if (color)
        list->setColor(color);
    if (name)
        list->setName(name);
    if (icon)
        list->setIcon(icon);
    if (isHideCompletedTasks)
        list->setIsHideCompletedTasks(*isHideCompletedTasks);
    if (showOverdueTasks)
        list->setShowOverdueTasks(*showOverdueTasks);
    StoreTrace::print(StoreTrace::updateList, *list);
    saveContext(context);
}

void CoreDataService::updateListSort(qint16 sort, bool ascending, const QUuid &listId)
{
    const auto view = persistentContainer()->viewContext();
    const auto list = fetchList(view, listId);
    if (!list)
        return;
    list->setSort(sort);
    list->setSortAscending(ascending);
    StoreTrace::print(StoreTrace::updateList, *list);
    saveContext(view);
}

void CoreDataService::reorderLists(const std::vector<std::shared_ptr<List>> &lists)
{
    std::optional<foundation::Date> previous;
    for (const auto &list : lists) {
        foundation::Date order = dispatch::now();
        if (previous && order <= *previous)
            order = foundation::Date::fromMicrosecondsSince1970(previous->microsecondsSince1970() + 1);
        previous = order;
        list->setDisplayOrderDate(order);
        StoreTrace::print(StoreTrace::updateList, *list);
    }
    saveContext(persistentContainer()->viewContext());
}

void CoreDataService::removeList(const ContextPtr &context, const QUuid &listId)
{
    const auto list = fetchList(context, listId);
    if (!list)
        return;
    StoreTrace::print(StoreTrace::removeList, *list);
    const auto tasks = Task::fromObjects(list->objects(QStringLiteral("tasks")));
    if (!tasks.empty()) {
        QList<QUuid> ids;
        for (const auto &task : tasks)
            if (!task->taskId().isNull())
                ids << task->taskId();
        removePendingNotifications(ids);
    }
    // The list's tasks (and their rules) go with it.
    context->deleteObject(list);
    saveContext(context);
}
