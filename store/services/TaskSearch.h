#pragma once

#include "platform/objectstore/Predicate.h"

#include <QString>

// What the search screen asks of the store. The text is matched ignoring case and accents,
// against the folded copy of the name the store keeps, so a keystroke folds only the text.
namespace TaskSearch {
// The tasks whose name holds `text`; only the open ones when completed tasks are hidden.
objectstore::Predicate tasksMatching(const QString &text, bool completedHidden);
// The completed tasks among them, whatever is hidden.
objectstore::Predicate completedTasksMatching(const QString &text);
}  // namespace TaskSearch
