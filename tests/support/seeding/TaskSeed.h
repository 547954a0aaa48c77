#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/Context.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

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
    std::optional<foundation::Date> order{};      // both manual orders; default: now
};

// Inserts the task into `context`, unsaved. Call it on the context's queue.
std::shared_ptr<Task> seed(const objectstore::ContextPtr &context, const TaskSeed &task,
                           const QUuid &taskId = QUuid::createUuid());

// The task, saved from a fresh background context of `store`; its id.
QUuid seedTask(CoreDataService &store, const TaskSeed &task);

}  // namespace testsupport
