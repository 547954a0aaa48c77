#pragma once

#include "store/services/ITasksService.h"
#include "store/services/ITasksTrackingService.h"

#include <memory>

// Task completion as the screens ask for it: the store change, the app-wide notice once it is
// saved, and the analytics of a completion that was saved.
class TasksService : public ITasksService {
public:
    TasksService(std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<ITasksTrackingService> trackingService);

    std::shared_ptr<CoreDataService> localStorage() const override { return localStorage_; }
    std::shared_ptr<ITasksTrackingService> trackingService() const { return trackingService_; }

    void createTemporaryTask(const std::optional<foundation::Date> &reminderDate, const std::optional<QUuid> &listId,
                             const objectstore::ContextPtr &context,
                             std::function<void(std::shared_ptr<Task>)> completion) override;
    void setDone(const std::shared_ptr<Task> &task, bool isDone, const QUuid &taskId,
                 std::function<void()> saved = {}) override;
    void undoCompletion(const QUuid &taskId) override;
    std::int64_t todayTasksCount() override;

private:
    std::shared_ptr<CoreDataService> localStorage_;
    std::shared_ptr<ITasksTrackingService> trackingService_;
};
