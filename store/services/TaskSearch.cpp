#include "store/services/TaskSearch.h"

using objectstore::Predicate;

namespace TaskSearch {

namespace {
Predicate nameContains(const QString &text)
{
    return Predicate::contains(QStringLiteral("name"), text);
}
}  // namespace

Predicate tasksMatching(const QString &text, bool completedHidden)
{
    if (completedHidden)
        return Predicate::isNil(QStringLiteral("completedDate")) && nameContains(text);
    return nameContains(text);
}

Predicate completedTasksMatching(const QString &text)
{
    // The cheap test first, so only completed rows are searched.
    return Predicate::notNil(QStringLiteral("completedDate")) && nameContains(text);
}

}  // namespace TaskSearch
