/*
 * Carries out list operations by handing them to the shared CoreDataService. Creation is queued on
 * a background context and reports through its completion, while removal blocks the caller on a
 * new background context. The other calls go straight to the store and return its answer.
 */
#include "store/services/ListService.h"

#include "platform/foundation/UserDefaults.h"
#include "store/services/CoreDataService.h"
#include "store/model/List.h"
#include "store/model/UserDefaultsKeys.h"

ListService::ListService(std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<IUserService> userService)
    : localStorage_(std::move(localStorage)), userService_(std::move(userService))
{
}

void ListService::createList(const QString &name, CreateListCompletion completion)
{
    // Read before queuing, so the list gets the defaults as they stood at the call, not when the
    // task runs.
    auto &defaults = foundation::UserDefaults::standard();
    const bool hideCompleted = defaults.boolean(QString::fromLatin1(UserDefaultsKeys::hideCompletedTasks));
    const bool showOverdue = defaults.boolean(QString::fromLatin1(UserDefaultsKeys::showOverdueTasks));
    // The task holds this copy instead of `this`, so it can still run after the service is gone.
    auto store = localStorage_;
    store->persistentContainer()->performBackgroundTask(
        [store, name, hideCompleted, showOverdue, completion = std::move(completion)](const objectstore::ContextPtr &context) {
            std::shared_ptr<List> created;
            QString failure;
            // The callback writes to locals by reference, so it has to run before this call
            // returns.
            store->createList(context, name, hideCompleted, showOverdue, rawValue(SortType::manual), true,
                              [&](std::shared_ptr<List> list) { created = std::move(list); }, &failure);
            if (completion)
                completion(created, created ? QString() : failure);
        });
}

std::shared_ptr<List> ListService::getList(const QUuid &listId)
{
    return localStorage_->getList(listId);
}

std::vector<std::shared_ptr<List>> ListService::getLists()
{
    return localStorage_->getLists();
}

bool ListService::renameList(const QUuid &listId, const QString &name)
{
    // Only the name is given, so colour, icon and the two flags stay as they are.
    return localStorage_->updateList(listId, {.name = name});
}

bool ListService::removeList(const QUuid &listId)
{
    const auto context = localStorage_->persistentContainer()->newBackgroundContext();
    bool removed = true;
    // Waiting here makes the captured references valid and `removed` final before it is returned.
    context->performAndWait([&] { removed = localStorage_->removeList(context, listId); });
    return removed;
}

bool ListService::reorderLists(const std::vector<std::shared_ptr<List>> &lists)
{
    return localStorage_->reorderLists(lists);
}
