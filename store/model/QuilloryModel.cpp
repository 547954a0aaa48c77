/*
 * Declares the four entities of the store with their attributes, relationships, indexes and object
 * classes, and hands out one finished model for the whole process. The object classes read
 * attributes by slot number, not by name, so the build ends by comparing chosen slots with the
 * Slot constants. Any change to an entity here has to be matched in the class that goes with it.
 * The first call to shared() does all this work; later calls return the same pointer.
 */
#include "store/model/QuilloryModel.h"

#include "platform/foundation/Fatal.h"
#include "platform/objectstore/SqlQuery.h"
#include "store/dates/DateFunctions.h"
#include "store/model/List.h"
#include "store/model/ListSettings.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"

using objectstore::AttributeType;
using objectstore::DeleteRule;

namespace {

// Compares the position the model gave a key with the constant an object class uses for it. A
// mismatch is a fatal error because accessors would otherwise read or write a different attribute
// under the right name. The entity must be one the model has declared, as the lookup is
// dereferenced directly.
void expectSlot(const objectstore::Model &model, const QString &entity, const QString &key, int slot)
{
    if (model.entityNamed(entity)->slotOf(key) != slot)
        foundation::fatalError(QStringLiteral("Model Quillory: %1.%2 is not in slot %3").arg(entity, key).arg(slot));
}

// Declares attributes in the order of the Slot enums, with a relationship's key given by name on
// both sides. Delete rules run downwards: removing a list removes its tasks, and removing a task
// removes its repeat rule. In the other direction the link is just cleared, so removing a task
// leaves its list and removing a rule leaves its task.
std::shared_ptr<const objectstore::Model> build()
{
    // The object stays mutable while entities are added and is returned as a pointer to const, so
    // users of the model cannot alter it.
    auto model = std::make_shared<objectstore::Model>(QString::fromLatin1(QuilloryModel::name));

    // Declared first, so the one-to-one with RepeatRule keeps its key in the Task table.
    model->entity(QStringLiteral("Task"))
        .attribute(QStringLiteral("completedDate"), AttributeType::date)
        .attribute(QStringLiteral("createdDate"), AttributeType::date, false)
        .attribute(QStringLiteral("displayOrderDate"), AttributeType::date, false)
        .attribute(QStringLiteral("hideDate"), AttributeType::date)
        .attribute(QStringLiteral("isDone"), AttributeType::boolean, false, false)
        .attribute(QStringLiteral("localNotificationDate"), AttributeType::date)
        .attribute(QStringLiteral("name"), AttributeType::string)
        .attribute(QStringLiteral("note"), AttributeType::string)
        .attribute(QStringLiteral("priority"), AttributeType::int16, false, 0)
        .attribute(QStringLiteral("reminderDate"), AttributeType::date)
        .attribute(QStringLiteral("repeatPeriod"), AttributeType::string)
        .attribute(QStringLiteral("syncDate"), AttributeType::date, false)
        .attribute(QStringLiteral("taskId"), AttributeType::uuid, false)
        .attribute(QStringLiteral("todayDisplayOrderDate"), AttributeType::date, false)
        .toOne(QStringLiteral("list"), QStringLiteral("List"), QStringLiteral("tasks"), DeleteRule::nullify)
        .toOne(QStringLiteral("repeatRule"), QStringLiteral("RepeatRule"), QStringLiteral("task"), DeleteRule::cascade)
        // Search compares against these.
        .foldedCopy(QStringLiteral("name"))
        .foldedCopy(QStringLiteral("note"))
        .index({QStringLiteral("taskId")})
        .index({QStringLiteral("reminderDate")})
        // The pending reminders rebuilt after each start are found by it, not by reading every task.
        .index({QStringLiteral("localNotificationDate")})
        .index({QStringLiteral("list"), QStringLiteral("isDone"), QStringLiteral("displayOrderDate")})
        // A list's open and done tasks, counted for its screen and its count without reading them.
        .tally({QStringLiteral("list"), QStringLiteral("isDone")})
        // Holds every column a search keystroke reads, so the scan for the text reads this
        // narrow index instead of the whole rows; its order does not matter.
        .index({objectstore::SqlQuery::foldedColumnOf(QStringLiteral("name")), QStringLiteral("completedDate"),
                QStringLiteral("isDone"), QStringLiteral("displayOrderDate"), QStringLiteral("list")})
        // The same columns by row key: the rows the trigram index matches for a keystroke are
        // read from it, a few narrow pages, rather than a page of whole rows each.
        .rowKeyIndex({QStringLiteral("completedDate"), QStringLiteral("isDone"), QStringLiteral("displayOrderDate"),
                      QStringLiteral("list")})
        // Section keys of the day lists.
        .derived(QStringLiteral("formattedReminderDate"),
                 [](const objectstore::Object &o) {
                     // The function receives the base Object, so the reminder is read by slot
                     // number and depends on Task's constants matching the model.
                     const auto text = formattedReminderDate(o.slotValue(Task::reminderDateSlot).optionalDate());
                     // Where there is no text, the key is an empty Value, not an empty string.
                     return text ? objectstore::Value(*text) : objectstore::Value();
                 })
        .derived(QStringLiteral("formattedShortReminderDate"),
                 [](const objectstore::Object &o) {
                     // Uses the same reminder slot as the key above, with the shorter text.
                     const auto text = formattedShortReminderDate(o.slotValue(Task::reminderDateSlot).optionalDate());
                     return text ? objectstore::Value(*text) : objectstore::Value();
                 })
        .objectClass([] { return std::make_shared<Task>(); });

    // The defaults of sort (0, manual) and sortAscending (true) give a new list the same order as
    // SortModel::defaultModel(). The listId index serves lookups by id, such as the predicate in
    // List::undoneTasksCount().
    model->entity(QStringLiteral("List"))
        .attribute(QStringLiteral("color"), AttributeType::string)
        .attribute(QStringLiteral("createdDate"), AttributeType::date, false)
        .attribute(QStringLiteral("displayOrderDate"), AttributeType::date, false)
        .attribute(QStringLiteral("icon"), AttributeType::string)
        .attribute(QStringLiteral("isHideCompletedTasks"), AttributeType::boolean, false, false)
        .attribute(QStringLiteral("listId"), AttributeType::uuid, false)
        .attribute(QStringLiteral("name"), AttributeType::string)
        .attribute(QStringLiteral("showOverdueTasks"), AttributeType::boolean, false, false)
        .attribute(QStringLiteral("sort"), AttributeType::int16, false, 0)
        .attribute(QStringLiteral("sortAscending"), AttributeType::boolean, false, true)
        .attribute(QStringLiteral("syncDate"), AttributeType::date, false)
        // Deleting a list deletes its tasks.
        .toMany(QStringLiteral("tasks"), QStringLiteral("Task"), QStringLiteral("list"), DeleteRule::cascade)
        .index({QStringLiteral("listId")})
        .index({QStringLiteral("displayOrderDate")})
        .objectClass([] { return std::make_shared<List>(); });

    // Has no relationships, so deleting a list or a task does not touch these records.
    // listSettingsType defaults to 0, which is today, so a record for another view needs its type
    // set.
    model->entity(QStringLiteral("ListSettings"))
        .attribute(QStringLiteral("color"), AttributeType::string)
        .attribute(QStringLiteral("createdDate"), AttributeType::date, false)
        .attribute(QStringLiteral("icon"), AttributeType::string)
        .attribute(QStringLiteral("isHideCompletedTasks"), AttributeType::boolean, false, false)
        .attribute(QStringLiteral("listSettingsId"), AttributeType::uuid, false)
        .attribute(QStringLiteral("listSettingsType"), AttributeType::int16, false, 0)
        .attribute(QStringLiteral("showOverdueTasks"), AttributeType::boolean, false, false)
        .attribute(QStringLiteral("sort"), AttributeType::int16, false, 0)
        .attribute(QStringLiteral("sortAscending"), AttributeType::boolean, false, true)
        .attribute(QStringLiteral("syncDate"), AttributeType::date, false)
        .index({QStringLiteral("listSettingsType"), QStringLiteral("createdDate")})
        .objectClass([] { return std::make_shared<ListSettings>(); });

    // The other side of Task's "repeatRule". Interval defaults to 1 and weekdaysStr may be absent,
    // which is how a rule without weekdays is stored.
    model->entity(QStringLiteral("RepeatRule"))
        .attribute(QStringLiteral("frequency"), AttributeType::int64, false, 0)
        .attribute(QStringLiteral("interval"), AttributeType::int64, false, 1)
        .attribute(QStringLiteral("syncDate"), AttributeType::date, false)
        .attribute(QStringLiteral("weekdaysStr"), AttributeType::string)
        .toOne(QStringLiteral("task"), QStringLiteral("Task"), QStringLiteral("repeatRule"), DeleteRule::nullify)
        .objectClass([] { return std::make_shared<RepeatRule>(); });

    // Comes after the last entity because Task names List and RepeatRule before they are declared.
    model->finish();

    const auto &m = *model;
    // This is the last attribute of Task, so adding or removing one ahead of it on one side alone
    // moves its slot and is noticed here. The same reasoning picks the last attribute of the other
    // entities below.
    expectSlot(m, QStringLiteral("Task"), QStringLiteral("todayDisplayOrderDate"), Task::todayDisplayOrderDateSlot);
    // Relationships occupy slots as well, so both of Task's are compared in addition to its
    // attributes.
    expectSlot(m, QStringLiteral("Task"), QStringLiteral("list"), Task::listSlot);
    expectSlot(m, QStringLiteral("Task"), QStringLiteral("repeatRule"), Task::repeatRuleSlot);
    expectSlot(m, QStringLiteral("List"), QStringLiteral("syncDate"), List::syncDateSlot);
    expectSlot(m, QStringLiteral("ListSettings"), QStringLiteral("syncDate"), ListSettings::syncDateSlot);
    expectSlot(m, QStringLiteral("RepeatRule"), QStringLiteral("weekdaysStr"), RepeatRule::weekdaysStrSlot);
    return model;
}

}  // namespace

std::shared_ptr<const objectstore::Model> QuilloryModel::shared()
{
    // A function-local static is initialized once even if several threads call at the same time,
    // and the slot checks run at that moment, not at program start.
    static const std::shared_ptr<const objectstore::Model> model = build();
    return model;
}
