#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/Context.h"

#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CoreDataService;
class Task;

class ITasksService {
public:
    virtual ~ITasksService() = default;

    virtual std::shared_ptr<CoreDataService> localStorage() const = 0;
    // Queues the creation of the editor's unsaved task on the context's queue; returns at once.
    virtual void createTemporaryTask(const std::optional<foundation::Date> &reminderDate,
                                     const std::optional<QUuid> &listId, const objectstore::ContextPtr &context,
                                     std::function<void(std::shared_ptr<Task>)> completion) = 0;
    // Completes or reopens a task; returns before the store work runs. `saved` runs on the main
    // queue once the change is stored, never when it could not be.
    virtual void setDone(const std::shared_ptr<Task> &task, bool isDone, const QUuid &taskId,
                         std::function<void()> saved = {}) = 0;
    // Reverses the task's last completion (its spawned occurrence goes, its repeat comes back).
    virtual void undoCompletion(const QUuid &taskId) = 0;
    // Tasks due today, done or not.
    virtual std::int64_t todayTasksCount() = 0;
};
