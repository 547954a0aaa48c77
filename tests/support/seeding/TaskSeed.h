#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/Context.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CoreDataService;
class Task;

namespace testsupport {

// What a test task starts with. Tests name the fields they care about, in this order.
struct TaskSeed {
    QString name = QStringLiteral("Task");
    std::optional<QString> note{};
    qint16 priority = 0;
    std::optional<foundation::Date> due{};        // the task's date
    std::optional<foundation::Date> reminder{};   // its notification time
    std::optional<QString> period{};
    std::optional<RepeatRuleModel> rule{};
    std::optional<QUuid> listId{};                // a list that the context can fetch
    bool isDone = false;                          // done now, when true
    std::optional<foundation::Date> hideDate{};
    std::optional<foundation::Date> order{};      // both manual orders; default: created
    std::optional<foundation::Date> created{};    // made and last synced; default: now
};

// Inserts the task into `context`, unsaved. Call it on the context's queue.
std::shared_ptr<Task> seed(const objectstore::ContextPtr &context, const TaskSeed &task,
                           const QUuid &taskId = QUuid::createUuid());

// The task, saved from a fresh background context of `store`; its id.
QUuid seedTask(CoreDataService &store, const TaskSeed &task);

// `count` tasks, the i-th as `task(i)` gives it, saved together from one fresh background
// context of `store`; their ids in that order.
std::vector<QUuid> seedTasks(CoreDataService &store, int count, const std::function<TaskSeed(int)> &task);

// A list as the program makes one, saved from a fresh background context of `store`; its id.
QUuid seedList(CoreDataService &store, const QString &name);

}  // namespace testsupport
