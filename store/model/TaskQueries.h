#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/SortDescriptor.h"
#include "store/dates/DayWindow.h"
#include "store/model/ListSettingsType.h"
#include "store/model/SortModel.h"

#include <QUuid>

#include <optional>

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

// --- What the screens list, each as one request ---------------------------------------------

// The tasks of a user list, and those of the Inbox (no list).
objectstore::Predicate inList(const QUuid &listId);
objectstore::Predicate inInbox();
// A list screen's tasks within `scope`: open ones first, then the done ones (the sections are
// keyed by `doneSectionKey`), each in the order of the sort choice; without the completed ones
// when they are hidden.
objectstore::FetchRequest listScreenTasks(const objectstore::Predicate &scope, bool hideCompleted, const SortModel &sort);
QString doneSectionKey();
// Today's sections: the tasks due within the day, done or open, and the overdue ones.
objectstore::FetchRequest dueTasks(const DayWindow &day, bool isDone, const SortModel &sort);
objectstore::FetchRequest overdueTasks(const DayWindow &day, foundation::Date now, const SortModel &sort);
// Every task due from `from` up to, not including, `to`, earliest first (the calendar's days).
objectstore::FetchRequest tasksDueBetween(foundation::Date from, foundation::Date to);

// What home counts: the open tasks due within the day, in Today's manual order; the open tasks
// of a list (none: the Inbox) in its manual order.
objectstore::FetchRequest openTasksDueWithin(const DayWindow &day);
objectstore::FetchRequest openTasksOf(const std::optional<QUuid> &listId);

// The task with this id (at most one).
objectstore::FetchRequest taskWithId(const QUuid &taskId);

// The user's lists in their manual order.
objectstore::FetchRequest listsInOrder();
// The record of one user list.
objectstore::FetchRequest listWithId(const QUuid &listId);
// The display settings of Today or the Inbox, and those of both.
objectstore::FetchRequest settingsOfType(ListSettingsType type);
objectstore::FetchRequest todayAndInboxSettings();

}  // namespace TaskQueries
