#pragma once

#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/Predicate.h"

#include <QString>

// What the search screen asks of the store. The text is matched ignoring case and accents,
// against the folded copy of the name the store keeps, so a keystroke folds only the text.
namespace TaskSearch {
// The tasks whose name holds `text`; only the open ones when completed tasks are hidden.
objectstore::Predicate tasksMatching(const QString &text, bool completedHidden);
// The completed tasks among them, whatever is hidden.
objectstore::Predicate completedTasksMatching(const QString &text);
// The results as the screen lists them: by list name (the section, keyed by `resultsSectionKey`),
// the open ones before the done ones, then in each list's manual order.
objectstore::FetchRequest results(const QString &text, bool completedHidden);
QString resultsSectionKey();
// The completed tasks matching `text`, to count.
objectstore::FetchRequest completedResults(const QString &text);
}  // namespace TaskSearch
