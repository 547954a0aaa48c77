#include "store/services/CoreDataService.h"

#include "store/dates/AppCalendar.h"
#include "store/dates/DayWindow.h"
#include "store/model/Task.h"
#include "store/model/TaskQueries.h"

using objectstore::Key;
using objectstore::Predicate;
using objectstore::SortDescriptor;

ContextFetchRequest CoreDataService::inboxFetchRequest(bool isDone, SortType sortType, bool ascending)
{
    auto request = Task::fetchRequest();
    request.predicate = Key(QStringLiteral("list")).isNil() && Key(QStringLiteral("isDone")) == isDone;
    request.sortDescriptors = {TaskQueries::sortDescriptor({sortType, ascending}, TaskQueries::ManualOrder::list)};
    return {request, persistentContainer()->viewContext()};
}

ContextFetchRequest CoreDataService::todayFetchRequest(bool isDone, SortType sortType, bool ascending)
{
    // The calendar day of now, start included and the next day's start excluded, so that days of
    // 23 or 25 hours are whole and no instant near midnight falls between two days.
    const DayWindow today = DayWindow::today();
    auto request = Task::fetchRequest();
    request.predicate = TaskQueries::dueWithin(today, isDone);
    request.sortDescriptors = {TaskQueries::sortDescriptor({sortType, ascending}, TaskQueries::ManualOrder::today)};
    return {request, persistentContainer()->viewContext()};
}

std::optional<std::vector<foundation::Date>> CoreDataService::getReminderDays()
{
    auto request = Task::fetchRequest();
    request.predicate = Key(QStringLiteral("reminderDate")).notNil();
    // One look-up in the index of due instants a day: the day's first instant found, the next
    // is the first at or after the next day's start (the tasks themselves where the context
    // holds unsaved changes of them).
    const AppCalendar calendar = AppCalendar::current();
    std::vector<foundation::Date> days;
    const auto firsts = persistentContainer()->viewContext()->fetchRunStarts(
        request, QStringLiteral("reminderDate"), [&](const objectstore::Value &value) -> objectstore::Value {
            const auto due = value.optionalDate();
            if (!due)
                return {};
            const auto [start, next] = calendar.dayOf(*due);
            if (days.empty() || days.back() != start)
                days.push_back(start);
            return next;
        });
    if (!firsts)
        return std::nullopt;
    return days;
}

std::optional<std::vector<std::shared_ptr<Task>>> CoreDataService::getTasksWithReminder()
{
    auto request = Task::fetchRequest();
    request.predicate = Key(QStringLiteral("reminderDate")).notNil();
    request.sortDescriptors = {SortDescriptor(QStringLiteral("reminderDate"), true)};
    objectstore::Error error;
    error.code = 0;
    auto tasks = persistentContainer()->viewContext()->fetchAs<Task>(request, &error);
    if (error.code != 0)
        return std::nullopt;
    return tasks;
}
