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
    if (const auto rule = task.repeatRule())
        r.rule = RepeatRuleModel::fromStored(rule->frequency(), rule->interval(), rule->weekdaysStr());
    if (const auto list = task.list())
        r.listId = list->listId();
    r.displayOrderDate = task.displayOrderDate();
    return r;
}

}  // namespace

QUuid TaskRecords::insert(CoreDataService &store, const TaskFields &fields)
{
    const QUuid id = QUuid::createUuid();
    const auto ctx = store.persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto task = ctx->insert<Task>();
        const auto now = dispatch::now();
        task->setTaskId(id);
        task->setName(fields.name);
        task->setNote(fields.note);
        task->setPriority(fields.priority);
        task->setIsDone(fields.isDone);
        if (fields.isDone)
            task->setCompletedDate(now);
        task->setCreatedDate(now);
        task->setSyncDate(now);
        task->setDisplayOrderDate(fields.displayOrder.value_or(now));
        task->setTodayDisplayOrderDate(fields.displayOrder.value_or(now));
        task->setReminderDate(fields.due);
        task->setLocalNotificationDate(fields.reminder);
        task->setRepeatPeriod(fields.period);
        if (fields.rule) {
            auto rule = ctx->insert<RepeatRule>();
            rule->setSyncDate(now);
            rule->setFrequency(fields.rule->frequency);
            rule->setInterval(fields.rule->interval);
            rule->setWeekdaysStr(fields.rule->weekdaysStr());
            task->setRepeatRule(rule);
        }
        if (fields.listId) {
            auto request = List::fetchRequest();
            request.predicate = objectstore::Key(QStringLiteral("listId")) == *fields.listId;
            const auto lists = ctx->fetchAs<List>(request);
            EXPECT_EQ(lists.size(), 1u);
            if (!lists.empty())
                task->setList(lists.front());
        }
        EXPECT_TRUE(ctx->save());
    });
    return id;
}

std::optional<StoredTask> TaskRecords::read(CoreDataService &store, const QUuid &taskId)
{
    std::optional<StoredTask> record;
    const auto ctx = store.persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("taskId")) == taskId;
        const auto found = ctx->fetchAs<Task>(request);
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
