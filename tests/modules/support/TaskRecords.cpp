/*
 * Copies stored tasks into plain StoredTask values that can be used after the context they came
 * from is gone. Both readers open a new background context, fetch inside performAndWait and pass
 * each task through recordOf, so callers do not handle live objects.
 */
#include "TaskRecords.h"

#include "platform/dispatch/Clock.h"
#include "store/services/CoreDataService.h"
#include "store/model/List.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"

#include <gtest/gtest.h>

namespace moduletest {

namespace {

StoredTask recordOf(const Task &task)
{
    StoredTask r;
    r.taskId = task.taskId();
    r.name = task.name();
    r.note = task.note();
    r.priority = task.priority();
    r.isDone = task.isDone();
    r.reminderDate = task.reminderDate();
    r.localNotificationDate = task.localNotificationDate();
    r.repeatPeriod = task.repeatPeriod();
    // The rule and the list are optional relations; where one is absent, its field in the record
    // stays empty.
    if (const auto rule = task.repeatRule())
        r.rule = RepeatRuleModel::fromStored(rule->frequency(), rule->interval(), rule->weekdaysStr());
    if (const auto list = task.list())
        r.listId = list->listId();
    r.displayOrderDate = task.displayOrderDate();
    return r;
}

}  // namespace

std::optional<StoredTask> TaskRecords::read(CoreDataService &store, const QUuid &taskId)
{
    std::optional<StoredTask> record;
    const auto ctx = store.persistentContainer()->newBackgroundContext();
    // The block has finished when this returns, so it can fill a local by reference.
    ctx->performAndWait([&] {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("taskId")) == taskId;
        const auto found = ctx->fetchAs<Task>(request);
        // No match gives an empty result, which is how a test sees a deleted task.
        if (!found.empty())
            record = recordOf(*found.front());
    });
    return record;
}

std::vector<StoredTask> TaskRecords::all(CoreDataService &store)
{
    std::vector<StoredTask> records;
    const auto ctx = store.persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        for (const auto &task : ctx->fetchAs<Task>(Task::fetchRequest()))
            records.push_back(recordOf(*task));
    });
    return records;
}

}  // namespace moduletest
