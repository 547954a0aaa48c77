#include "store/model/TaskQueries.h"

#include "store/model/List.h"
#include "store/model/ListSettings.h"
#include "store/model/Task.h"

using objectstore::Key;
using objectstore::Predicate;
using objectstore::SortDescriptor;

namespace TaskQueries {

objectstore::Predicate dueWithin(const DayWindow &day, bool isDone)
{
    return Key(QStringLiteral("reminderDate")) >= day.start && Key(QStringLiteral("reminderDate")) < day.end &&
           Key(QStringLiteral("isDone")) == isDone;
}

objectstore::Predicate overdue(const DayWindow &day, foundation::Date now)
{
    return Key(QStringLiteral("reminderDate")) < day.start &&
           (Key(QStringLiteral("hideDate")).isNil() || Key(QStringLiteral("hideDate")) < now) &&
           Key(QStringLiteral("isDone")) == false;
}

objectstore::SortDescriptor sortDescriptor(const SortModel &model, ManualOrder manual)
{
    const QString manualKey =
        manual == ManualOrder::today ? QStringLiteral("todayDisplayOrderDate") : QStringLiteral("displayOrderDate");
    switch (model.sortType) {
    case SortType::manual:
        return {manualKey, model.ascending};
    case SortType::dueDate:
        return {QStringLiteral("reminderDate"), model.ascending};
    case SortType::creationDate:
        return {QStringLiteral("createdDate"), model.ascending};
    case SortType::title:
        return {QStringLiteral("name"), model.ascending, objectstore::Comparator::localizedCaseInsensitive};
    case SortType::priority:
        return {QStringLiteral("priority"), model.ascending};
    }
    return {manualKey, model.ascending};
}

objectstore::Predicate inList(const QUuid &listId) { return Key(QStringLiteral("list.listId")) == listId; }

objectstore::Predicate inInbox() { return Key(QStringLiteral("list")).isNil(); }

QString doneSectionKey() { return QStringLiteral("isDone"); }

objectstore::FetchRequest listScreenTasks(const Predicate &scope, bool hideCompleted, const SortModel &sort)
{
    auto request = Task::fetchRequest();
    request.predicate = hideCompleted ? scope && Key(QStringLiteral("completedDate")).isNil() : scope;
    request.sortDescriptors = {SortDescriptor(doneSectionKey(), true), sortDescriptor(sort, ManualOrder::list)};
    return request;
}

objectstore::FetchRequest dueTasks(const DayWindow &day, bool isDone, const SortModel &sort)
{
    auto request = Task::fetchRequest();
    request.predicate = dueWithin(day, isDone);
    request.sortDescriptors = {sortDescriptor(sort, ManualOrder::today)};
    return request;
}

objectstore::FetchRequest overdueTasks(const DayWindow &day, foundation::Date now, const SortModel &sort)
{
    auto request = Task::fetchRequest();
    request.predicate = overdue(day, now);
    request.sortDescriptors = {sortDescriptor(sort, ManualOrder::today)};
    return request;
}

objectstore::FetchRequest tasksDueBetween(foundation::Date from, foundation::Date to)
{
    auto request = Task::fetchRequest();
    request.predicate = Predicate::format(QStringLiteral("reminderDate >= %@ AND reminderDate < %@"), {from, to});
    request.sortDescriptors = {SortDescriptor(QStringLiteral("reminderDate"), true)};
    return request;
}

objectstore::FetchRequest openTasksDueWithin(const DayWindow &day)
{
    auto request = Task::fetchRequest();
    request.predicate = Predicate::comparison(QStringLiteral("reminderDate"), Predicate::Operator::greaterOrEqual, day.start) &&
                        Predicate::comparison(QStringLiteral("reminderDate"), Predicate::Operator::less, day.end) &&
                        Predicate::comparison(QStringLiteral("isDone"), Predicate::Operator::equal, false);
    request.sortDescriptors = {{QStringLiteral("todayDisplayOrderDate"), true}};
    return request;
}

objectstore::FetchRequest openTasksOf(const std::optional<QUuid> &listId)
{
    auto request = Task::fetchRequest();
    request.predicate = listId ? Predicate::format(QStringLiteral("list.listId == %@ AND isDone == false"), {*listId})
                               : Predicate::format(QStringLiteral("list.listId == nil AND isDone == false"));
    request.sortDescriptors = {{QStringLiteral("displayOrderDate"), true}};
    return request;
}

objectstore::FetchRequest taskWithId(const QUuid &taskId)
{
    auto request = Task::fetchRequest();
    request.predicate = Key(QStringLiteral("taskId")) == taskId;
    request.fetchLimit = 1;
    return request;
}

objectstore::FetchRequest listsInOrder()
{
    auto request = List::fetchRequest();
    request.sortDescriptors = {{QStringLiteral("displayOrderDate"), true}};
    return request;
}

objectstore::FetchRequest listWithId(const QUuid &listId)
{
    auto request = List::fetchRequest();
    request.predicate = Key(QStringLiteral("listId")) == listId;
    request.sortDescriptors = {SortDescriptor(QStringLiteral("createdDate"), true)};
    return request;
}

objectstore::FetchRequest settingsOfType(ListSettingsType type)
{
    auto request = ListSettings::fetchRequest();
    request.predicate = Predicate::format(QStringLiteral("listSettingsType = ") + QString::number(rawValue(type)));
    request.sortDescriptors = {SortDescriptor(QStringLiteral("createdDate"), true)};
    return request;
}

objectstore::FetchRequest todayAndInboxSettings()
{
    auto request = ListSettings::fetchRequest();
    request.predicate =
        Predicate::format(QStringLiteral("listSettingsType == ") + QString::number(rawValue(ListSettingsType::today)) +
                          QStringLiteral(" OR listSettingsType == ") + QString::number(rawValue(ListSettingsType::inbox)));
    request.sortDescriptors = {{QStringLiteral("createdDate"), true}};
    return request;
}

}  // namespace TaskQueries
