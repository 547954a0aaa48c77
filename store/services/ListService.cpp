#include "store/services/ListService.h"

#include "platform/foundation/UserDefaults.h"
#include "store/services/CoreDataService.h"
#include "store/model/List.h"
#include "store/model/UserDefaultsKeys.h"

ListService::ListService(std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<IUserService> userService)
    : localStorage_(std::move(localStorage)), userService_(std::move(userService))
{
}

void ListService::createList(const QString &name, std::function<void(std::shared_ptr<List>)> completion)
{
    auto &defaults = foundation::UserDefaults::standard();
    const bool hideCompleted = defaults.boolean(QString::fromLatin1(UserDefaultsKeys::hideCompletedTasks));
    const bool showOverdue = defaults.boolean(QString::fromLatin1(UserDefaultsKeys::showOverdueTasks));
    auto store = localStorage_;
    store->persistentContainer()->performBackgroundTask(
        [store, name, hideCompleted, showOverdue, completion = std::move(completion)](const objectstore::ContextPtr &context) {
            store->createList(context, name, hideCompleted, showOverdue, rawValue(SortType::manual), true, completion);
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
