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

void TasksService::setDone(const std::shared_ptr<Task> &task, bool isDone, const QUuid &taskId,
                           std::function<void()> saved)
{
    // Read here, on the main queue, where the screen's task lives; told only once it is stored.
    std::optional<QVariantMap> properties;
    if (isDone && task)
        properties = task->analyticsProperties();
    auto store = localStorage_;
    auto tracking = isDone ? trackingService_ : nullptr;
    store->persistentContainer()->performBackgroundTask(
        [store, taskId, isDone, tracking, properties, saved = std::move(saved)](const objectstore::ContextPtr &context) {
            const bool stored = store->setDone(context, taskId, isDone);
            postTaskUpdatedOnMain();
            if (!stored)
                return;
            dispatch::Queue::main().async([tracking, properties, saved] {
                if (tracking)
                    tracking->trackCompleteTask(properties);
                if (saved)
                    saved();
            });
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
