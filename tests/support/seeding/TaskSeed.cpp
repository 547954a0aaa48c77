#include "support/seeding/TaskSeed.h"

#include "platform/dispatch/Clock.h"
#include "platform/objectstore/Predicate.h"
#include "store/model/RepeatRule.h"
#include "store/model/List.h"
#include "store/model/Task.h"
#include "store/services/CoreDataService.h"

#include <gtest/gtest.h>

namespace testsupport {

std::shared_ptr<Task> seed(const objectstore::ContextPtr &context, const TaskSeed &task, const QUuid &taskId)
{
    auto record = context->insert<Task>();
    const auto now = dispatch::now();
    const auto order = task.order.value_or(now);
    record->setTaskId(taskId);
    record->setName(task.name);
    record->setNote(task.note);
    record->setPriority(task.priority);
    record->setIsDone(task.isDone);
    if (task.isDone)
        record->setCompletedDate(now);
    record->setCreatedDate(now);
    record->setSyncDate(now);
    record->setDisplayOrderDate(order);
    record->setTodayDisplayOrderDate(order);
    record->setReminderDate(task.due);
    record->setHideDate(task.hideDate);
    record->setLocalNotificationDate(task.reminder);
    record->setRepeatPeriod(task.period);
    if (task.rule) {
        auto rule = context->insert<RepeatRule>();
        rule->setSyncDate(now);
        rule->setFrequency(task.rule->frequency);
        rule->setInterval(task.rule->interval);
        rule->setWeekdaysStr(task.rule->weekdaysStr());
        record->setRepeatRule(rule);
    }
    if (task.listId) {
        auto request = List::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("listId")) == *task.listId;
        const auto lists = context->fetchAs<List>(request);
        EXPECT_EQ(lists.size(), 1u) << "no single list " << task.listId->toString().toStdString();
        if (!lists.empty())
            record->setList(lists.front());
    }
    return record;
}

QUuid seedTask(CoreDataService &store, const TaskSeed &task)
{
    const QUuid id = QUuid::createUuid();
    const auto context = store.persistentContainer()->newBackgroundContext();
    context->performAndWait([&] {
        seed(context, task, id);
        EXPECT_TRUE(context->save());
    });
    return id;
}

}  // namespace testsupport
