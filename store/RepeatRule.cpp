/*
 * Encodes a rule's weekdays as text and gives typed access to its task.
 */
#include "store/RepeatRule.h"

#include "store/Task.h"

#include <QStringList>

#include <algorithm>

std::optional<QString> RepeatRule::encodeWeekdays(const std::optional<std::vector<int>> &weekdays)
{
    // No weekdays and an empty set both become nullopt, so an empty string is never produced.
    if (!weekdays || weekdays->empty())
        return std::nullopt;
    // Sorting a copy makes the text independent of input order: {5, 1, 3} gives "1,3,5".
    // Duplicates are kept.
    std::vector<int> sorted = *weekdays;
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (int d : sorted)
        parts << QString::number(d);
    return parts.join(QLatin1Char(','));
}

std::shared_ptr<Task> RepeatRule::task() const
{
    return std::static_pointer_cast<Task>(object(QStringLiteral("task")));
}

void RepeatRule::setTask(const std::shared_ptr<Task> &task)
{
    setObject(QStringLiteral("task"), task);
}
