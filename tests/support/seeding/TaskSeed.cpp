/*
 * Writes test tasks and lists into the object store. The seeding calls for tasks meet in one
 * insert helper, which fills the record's defaults, adds a repeat rule if asked and links the list
 * through a per-call cache. The variants that take a store open a fresh background context, do
 * their work inside performAndWait and save once, while seed leaves queue and saving to its
 * caller. Failures are reported as non-fatal test expectations, so ids come back even if a save
 * fails.
 */
#include "support/seeding/TaskSeed.h"

#include "platform/dispatch/Clock.h"
#include "platform/objectstore/Predicate.h"
#include "store/model/RepeatRule.h"
#include "store/model/List.h"
#include "store/model/Task.h"
#include "store/services/CoreDataService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace testsupport {

namespace {

using Lists = std::map<QUuid, std::shared_ptr<List>>;

// Each list is fetched once per context: a large seed puts many tasks into a few lists.
std::shared_ptr<List> listOf(const objectstore::ContextPtr &context, const QUuid &listId, Lists &lists)
{
    // A list that wasn't found is cached as null too, so its failed expectation is reported once
    // per map, not once per task.
    if (const auto known = lists.find(listId); known != lists.end())
        return known->second;
    auto request = List::fetchRequest();
    request.predicate = objectstore::Key(QStringLiteral("listId")) == listId;
    const auto found = context->fetchAs<List>(request);
    EXPECT_EQ(found.size(), 1u) << "no single list " << listId.toString().toStdString();
    // The expectation above doesn't stop the run: no match yields null, and several matches yield
    // the first.
    return lists[listId] = found.empty() ? nullptr : found.front();
}

std::shared_ptr<Task> insert(const objectstore::ContextPtr &context, const TaskSeed &task, const QUuid &taskId, Lists &lists)
{
    auto record = context->insert<Task>();
    const auto now = dispatch::now();
    const auto created = task.created.value_or(now);
    // The defaults chain: with just created set to Monday, both manual orders are Monday; with
    // neither set, everything is now.
    const auto order = task.order.value_or(created);
    record->setTaskId(taskId);
    record->setName(task.name);
    record->setNote(task.note);
    record->setPriority(task.priority);
    record->setIsDone(task.isDone);
    if (task.isDone)
        record->setCompletedDate(now);
    record->setCreatedDate(created);
    record->setSyncDate(created);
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
    // With no listId, or one that can't be fetched, setList isn't called.
    if (task.listId)
        if (const auto list = listOf(context, *task.listId, lists))
            record->setList(list);
    return record;
}

}  // namespace

std::shared_ptr<Task> seed(const objectstore::ContextPtr &context, const TaskSeed &task, const QUuid &taskId)
{
    Lists lists;
    return insert(context, task, taskId, lists);
}

QUuid seedTask(CoreDataService &store, const TaskSeed &task)
{
    // A count of 1 guarantees one id, so front() is valid.
    return seedTasks(store, 1, [&](int) { return task; }).front();
}

std::vector<QUuid> seedTasks(CoreDataService &store, int count, const std::function<TaskSeed(int)> &task)
{
    std::vector<QUuid> ids;
    // A negative count would become a huge size_t; clamped to 0, it reserves nothing, and the loop
    // doesn't run either.
    ids.reserve(std::size_t(std::max(count, 0)));
    const auto context = store.persistentContainer()->newBackgroundContext();
    context->performAndWait([&] {
        // Cached lists belong to this context, so the cache ends with the block.
        Lists lists;
        for (int i = 0; i < count; ++i) {
            ids.push_back(QUuid::createUuid());
            insert(context, task(i), ids.back(), lists);
        }
        EXPECT_TRUE(context->save());
    });
    return ids;
}

QUuid seedList(CoreDataService &store, const QString &name)
{
    QUuid id;
    const auto context = store.persistentContainer()->newBackgroundContext();
    context->performAndWait([&] {
        // The callback fills id by reference, so it has to run before performAndWait returns. If
        // it gets no list, id stays a null QUuid.
        const bool saved = store.createList(context, name, false, false, 0, true, [&](std::shared_ptr<List> list) {
            if (list)
                id = list->listId();
        });
        EXPECT_TRUE(saved);
    });
    return id;
}

}  // namespace testsupport
