/*
 * Builds the predicates and fetch requests for searching tasks by name. The list of results and
 * the count of completed matches share nameContains, so both apply the same test to the text.
 * Nothing is fetched here; the caller runs the requests.
 */
#include "store/services/TaskSearch.h"

#include "store/model/Task.h"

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
    // A task counts as open here when it has no completedDate; the nil test comes first, before
    // the text search.
    if (completedHidden)
        return Predicate::isNil(QStringLiteral("completedDate")) && nameContains(text);
    return nameContains(text);
}

Predicate completedTasksMatching(const QString &text)
{
    // The cheap test first, so only completed rows are searched.
    return Predicate::notNil(QStringLiteral("completedDate")) && nameContains(text);
}

objectstore::FetchRequest results(const QString &text, bool completedHidden)
{
    objectstore::FetchRequest request(Task::entityName());
    request.predicate = tasksMatching(text, completedHidden);
    // The section key must lead the sort so that the rows of one section lie together. Ascending
    // isDone puts false before true, hence open tasks first.
    request.sortDescriptors = {
        {resultsSectionKey(), true}, {QStringLiteral("isDone"), true}, {QStringLiteral("displayOrderDate"), true}};
    return request;
}

QString resultsSectionKey() { return QStringLiteral("list.name"); }

objectstore::FetchRequest completedResults(const QString &text)
{
    // No sort descriptors: order makes no difference to a count.
    objectstore::FetchRequest request(Task::entityName());
    request.predicate = completedTasksMatching(text);
    return request;
}

}  // namespace TaskSearch
