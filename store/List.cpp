/*
 * Maps a list's "tasks" relation to typed calls; reading yields an empty vector if any element is
 * not a Task.
 */
#include "store/List.h"

#include "store/Task.h"

std::vector<std::shared_ptr<Task>> List::tasks() const
{
    return Task::fromObjects(objects(QStringLiteral("tasks")));
}

void List::addToTasks(const std::shared_ptr<Task> &task)
{
    addObject(QStringLiteral("tasks"), task);
}

void List::removeFromTasks(const std::shared_ptr<Task> &task)
{
    removeObject(QStringLiteral("tasks"), task);
}
