/*
 * Encodes weekday numbers for storage and links a rule to its task.
 */
#include "store/model/RepeatRule.h"

#include "store/dates/RepeatRuleModel.h"
#include "store/model/Task.h"

#include <QStringList>

#include <algorithm>

std::optional<QString> RepeatRule::encodeWeekdays(const std::optional<std::vector<int>> &weekdays)
{
    if (!weekdays || weekdays->empty())
        return std::nullopt;  // an empty list is stored as no weekdays
    RepeatRuleModel rule;
    if (weekdays)
        rule.weekdays = QList<int>(weekdays->begin(), weekdays->end());
    return rule.weekdaysStr();
}

std::shared_ptr<Task> RepeatRule::task() const
{
    // The cast is not checked at run time; it relies on the model pointing "task" at the Task
    // entity, whose factory creates Task objects. A null pointer stays null.
    return std::static_pointer_cast<Task>(object(QStringLiteral("task")));
}

void RepeatRule::setTask(const std::shared_ptr<Task> &task)
{
    setObject(QStringLiteral("task"), task);
}
