/*
 * Gives typed access to a task's list and repeat rule, and converts generic objects to tasks. The
 * relation getters cast without a check, so each key must hold the type named there.
 */
#include "store/Task.h"

#include "store/List.h"
#include "store/RepeatRule.h"

std::shared_ptr<List> Task::list() const
{
    return std::static_pointer_cast<List>(object(QStringLiteral("list")));
}

void Task::setList(const std::shared_ptr<List> &list)
{
    setObject(QStringLiteral("list"), list);
}

std::shared_ptr<RepeatRule> Task::repeatRule() const
{
    return std::static_pointer_cast<RepeatRule>(object(QStringLiteral("repeatRule")));
}

void Task::setRepeatRule(const std::shared_ptr<RepeatRule> &rule)
{
    setObject(QStringLiteral("repeatRule"), rule);
}

std::vector<std::shared_ptr<Task>> Task::fromObjects(const std::vector<objectstore::ObjectPtr> &objects)
{
    std::vector<std::shared_ptr<Task>> tasks;
    tasks.reserve(objects.size());
    for (const auto &o : objects) {
        // The checked cast makes the conversion all or nothing: one null or foreign object
        // discards the tasks gathered so far and returns an empty vector.
        auto t = std::dynamic_pointer_cast<Task>(o);
        if (!t)
            return {};
        tasks.push_back(std::move(t));
    }
    return tasks;
}
