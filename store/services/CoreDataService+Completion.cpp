#include "store/services/CoreDataService.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "store/services/GroupDataManager.h"
#include "store/model/List.h"
#include "store/services/NotificationNames.h"
#include "store/dates/RepeatPeriod.h"
#include "store/model/RepeatRule.h"
#include "store/services/StoreTrace.h"
#include "store/model/Task.h"

#include <QMetaType>
#include <QVariantList>

using objectstore::ContextPtr;

namespace {

std::optional<RepeatRuleModel> ruleModel(const std::shared_ptr<RepeatRule> &rule)
{
    if (!rule)
        return std::nullopt;
    return RepeatRuleModel::fromStored(rule->frequency(), rule->interval(), rule->weekdaysStr());
}

// The text entries of a defaults value that must be an array of strings; nothing otherwise.
std::optional<QStringList> stringArray(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList strings;
    for (const QVariant &item : value.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        strings << item.toString();
    }
    return strings;
}

}  // namespace

void CoreDataService::createRepeatedTask(const QUuid &taskId, const ContextPtr &context)
{
    context->performAndWait([&] { createRepeatedTaskInContext(context, taskId); });
}

std::shared_ptr<Task> CoreDataService::createRepeatedTaskInContext(const ContextPtr &context, const QUuid &taskId,
                                                                   bool scheduleNow)
{
    const auto task = fetchTask(context, taskId);
    if (!task)
        return nullptr;
    const auto due = task->reminderDate();
    const auto key = task->repeatPeriod();
    if (!due || !key || *key == rawValue(RepeatPeriod::never))
        return nullptr;

    const auto rule = ruleModel(task->repeatRule());
    const auto period = repeatPeriodFromRawValue(key);
    const auto nextDue = period ? nextDate(*period, *due, rule) : std::nullopt;
    const foundation::Date now = dispatch::now();
    const qint16 priority = priorityTypeFromRawValue(task->priority()) ? task->priority() : qint16(0);

    auto occurrence = insertTask(now, now, nextDue, task->name(), false, task->note(), priority, context);
    occurrence->setList(task->list());
    occurrence->setRepeatPeriod(key);
    // The rule record itself moves to the new occurrence.
    occurrence->setRepeatRule(task->repeatRule());
    if (const auto reminder = task->localNotificationDate()) {
        occurrence->setLocalNotificationDate(period ? nextDate(*period, *reminder, rule) : std::nullopt);
        if (scheduleNow)
            scheduleNotification(occurrence);
    }
    StoreTrace::print(StoreTrace::createRepeatedTask, *occurrence);
    return occurrence;
}

CoreDataService::CompletionRecord CoreDataService::completeInContext(const ContextPtr &context, Task &task,
                                                                     std::shared_ptr<Task> *occurrence)
{
    CompletionRecord record;
    record.repeatPeriod = task.repeatPeriod();
    record.rule = ruleModel(task.repeatRule());

    std::shared_ptr<Task> spawned;
    context->performAndWait([&] { spawned = createRepeatedTaskInContext(context, task.taskId(), false); });
    if (spawned)
        record.occurrenceId = spawned->taskId();
    if (occurrence)
        *occurrence = spawned;
    task.setCompletedDate(dispatch::now());
    task.setRepeatPeriod(std::nullopt);
    // The rule record went to the occurrence; without one it goes with the repeat.
    task.setRepeatRuleModel(std::nullopt);
    return record;
}

void CoreDataService::afterCompletionSaved(const QUuid &taskId, const std::shared_ptr<Task> &occurrence)
{
    removePendingNotifications({taskId});
    if (occurrence && occurrence->localNotificationDate())
        scheduleNotification(occurrence);
}

bool CoreDataService::setDone(const ContextPtr &context, const QUuid &taskId, bool isDone,
                              const std::function<void(const Task &)> &before)
{
    const auto task = fetchTask(context, taskId);
    if (!task)
        return true;
    if (before)
        before(*task);
    const bool wasDone = task->isDone();
    task->setIsDone(isDone);
    CompletionRecord record;
    std::shared_ptr<Task> occurrence;
    if (isDone)
        record = completeInContext(context, *task, &occurrence);
    else
        task->setCompletedDate(std::nullopt);
    StoreTrace::print(StoreTrace::updateTask, *task);
    // Not saved: the task is as it was, with its reminder and whatever undo needed before.
    if (!saveContext(context))
        return false;
    if (isDone) {
        afterCompletionSaved(taskId, occurrence);
        // A second completion of a done task must not lose what undoing the first one needs.
        if (!wasDone) {
            std::lock_guard lock(completionsMutex_);
            completions_[taskId] = record;
        }
    } else {
        std::lock_guard lock(completionsMutex_);
        completions_.erase(taskId);
    }
    return true;
}

bool CoreDataService::completeTaskFromExtension(const ContextPtr &context, const QUuid &taskId)
{
    const auto task = fetchTask(context, taskId);
    if (!task)
        return true;
    // The widget's own write of the flag may be missing or not yet visible here.
    task->setIsDone(true);
    std::shared_ptr<Task> occurrence;
    completeInContext(context, *task, &occurrence);
    StoreTrace::print(StoreTrace::updateTask, *task);
    if (!saveContext(context))
        return false;
    afterCompletionSaved(taskId, occurrence);
    return true;
}

bool CoreDataService::undoCompletion(const ContextPtr &context, const QUuid &taskId)
{
    const auto task = fetchTask(context, taskId);
    if (!task)
        return true;
    std::optional<CompletionRecord> record;
    {
        std::lock_guard lock(completionsMutex_);
        if (auto it = completions_.find(taskId); it != completions_.end())
            record = it->second;
    }

    task->setIsDone(false);
    task->setCompletedDate(std::nullopt);
    std::optional<QUuid> removedOccurrence;
    if (record) {
        if (record->occurrenceId) {
            if (const auto occurrence = fetchTask(context, *record->occurrenceId)) {
                StoreTrace::print(StoreTrace::removeTask, *occurrence);
                // Its rule record goes with it; the task gets a record of the rule it had.
                context->deleteObject(occurrence);
                removedOccurrence = record->occurrenceId;
            }
        }
        task->setRepeatPeriod(record->repeatPeriod);
        if (record->rule)
            task->setRepeatRuleModel(record->rule);
    }
    StoreTrace::print(StoreTrace::updateTask, *task);
    // Not saved: the completion stands, and so does what undoing it needs.
    if (!saveContext(context))
        return false;
    if (record) {
        std::lock_guard lock(completionsMutex_);
        completions_.erase(taskId);
    }
    if (removedOccurrence)
        removePendingNotifications({*removedOccurrence});
    // Completion took the reminder away; give it back while it is still ahead.
    if (task->hasPendingReminder())
        scheduleNotification(task);
    return true;
}

void CoreDataService::syncCompletedTasksFromExtension()
{
    const auto defaults = GroupDataManager::shared().sharedDefaults();
    if (!defaults)
        return;
    const QString key = QString::fromLatin1(GroupDataManager::taskIdsKey);
    const auto entries = stringArray(defaults->object(key));
    if (!entries)
        return;
    for (const QString &entry : *entries) {
        const auto id = foundation::parseUuid(entry);
        if (!id)
            continue;
        const auto context = persistentContainer()->newBackgroundContext();
        context->performAndWait([&] { completeTaskFromExtension(context, *id); });
    }
    foundation::NotificationCenter::defaultCenter().post(NotificationName::sharedGroupUpdated());

    // Take away only what was read: ids the widget added meanwhile stay for the next pass.
    auto remaining = stringArray(defaults->object(key));
    if (!remaining)
        return;
    for (const QString &entry : *entries)
        remaining->removeOne(entry);
    if (remaining->isEmpty())
        defaults->removeObject(key);
    else
        defaults->set(key, *remaining);
}
