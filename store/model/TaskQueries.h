#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/SortDescriptor.h"
#include "store/dates/DayWindow.h"
#include "store/model/SortModel.h"

// The task queries the screens and the store share, so an entity key is spelled once.
namespace TaskQueries {

// Which manual order a list of tasks keeps: a list's own, or the Today view's.
enum class ManualOrder { list, today };

// Due within the day, done or open as asked.
objectstore::Predicate dueWithin(const DayWindow &day, bool isDone);
// Open, due before the day, and not hidden from it at `now`.
objectstore::Predicate overdue(const DayWindow &day, foundation::Date now);

// The order of a sort choice; titles compare as the user's language does, without case.
objectstore::SortDescriptor sortDescriptor(const SortModel &model, ManualOrder manual);

}  // namespace TaskQueries
