#include "store/model/TaskQueries.h"

using objectstore::Key;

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

}  // namespace TaskQueries
