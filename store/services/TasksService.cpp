#include "store/services/TasksService.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/services/CoreDataService.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"

namespace {

// Observers read the store on the main queue; the view context's merge of the save is queued
// there first, so they see the new state.
void postTaskUpdatedOnMain()
{
    dispatch::Queue::main().async(
        [] { foundation::NotificationCenter::defaultCenter().post(NotificationName::taskUpdated()); });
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
    context->perform([store, reminderDate, listId, context, completion = std::move(completion)] {
        store->createTemporaryTask(listId, context, reminderDate, completion);
    });
}

void TasksService::setDone(const std::shared_ptr<Task> &task, bool isDone, const QUuid &taskId)
{
    if (isDone && trackingService_)
        trackingService_->trackCompleteTask(task ? std::optional<QVariantMap>(task->analyticsProperties()) : std::nullopt);
    auto store = localStorage_;
    store->persistentContainer()->performBackgroundTask([store, taskId, isDone](const objectstore::ContextPtr &context) {
        store->setDone(context, taskId, isDone);
        postTaskUpdatedOnMain();
    });
}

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
    std::int64_t total = 0;
    for (bool done : {true, false}) {
        const auto [request, context] = localStorage_->todayFetchRequest(done, SortType::manual, true);
        objectstore::Error error;
        total += context->count(request, &error).value_or(0);
    }
    return total;
}
