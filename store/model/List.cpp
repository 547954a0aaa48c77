/*
 * Reads and changes the tasks of one user list through the store's "tasks" relationship, and
 * derives the open-task count, the home cell and the console text from the record. The count has
 * two routes: a count request when the list can be matched by its id, otherwise a walk over the
 * task objects. The home cell takes its count from there, so building a cell can run a store
 * query.
 */
#include "store/model/List.h"

#include "store/model/LogText.h"
#include "store/model/TasksCountText.h"
#include "store/model/Task.h"

#include "platform/objectstore/Context.h"

#include <QStringList>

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

std::int64_t List::undoneTasksCount() const
{
    // Counted by the store where it can be: reading every task of a long list to count its open
    // ones cost more than drawing the screen that shows the number.
    const auto context = managedObjectContext();
    // The request finds the list by its listId, so a list with a null id, or one whose object id
    // is still temporary, goes to the loop below.
    if (context && !listId().isNull() && !objectID().isTemporary()) {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("list.listId")) == listId()
                            && objectstore::Key(QStringLiteral("isDone")) == false;
        // An empty result falls through to the loop instead of reading as zero; a counted 0 is a
        // result and is returned.
        if (const auto counted = context->count(request))
            return *counted;
    }
    std::int64_t count = 0;
    for (const auto &task : tasks())
        if (!task->isDone())
            ++count;
    return count;
}

HomeCellViewModel List::homeCellViewModel() const
{
    return HomeCellViewModel{color(), icon(), name(), tasksCountText(undoneTasksCount())};
}

QString List::logDescription() const
{
    using LogText::line;
    using LogText::text;
    // sort() is a qint16, which converts equally well to bool and to qint64, so the cast is needed
    // to pick the numeric text().
    const QStringList lines{
        QStringLiteral("List:"),
        line("listId", text(listId())),
        line("name", text(name())),
        line("displayOrderDate", text(displayOrderDate())),
        line("createdDate", text(createdDate())),
        line("icon", text(icon())),
        line("color", text(color())),
        line("isHideCompletedTasks", text(isHideCompletedTasks())),
        line("showOverdueTasks", text(showOverdueTasks())),
        line("sort", text(qint64(sort()))),
        line("sortAscending", text(sortAscending())),
        line("tasks", text(qint64(countOfObjects(QStringLiteral("tasks"))))),
    };
    return lines.join(QLatin1Char('\n'));
}
