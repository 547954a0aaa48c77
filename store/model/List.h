/*
 * Gives typed access to one stored list record. The class holds no data of its own: attribute
 * accessors read and write numbered slots of the base object, while the tasks are reached through
 * a relationship by name. The slot numbers therefore have to agree with the model built in
 * QuilloryModel.cpp, which must be in place before a record is used.
 */
#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/Object.h"
#include "store/model/HomeCellViewModel.h"
#include "store/model/SortType.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

// A forward declaration is enough for the shared_ptr signatures; code that looks inside a task
// includes Task.h.
class Task;

// A list made by the user (entity "List").
class List : public objectstore::Object {
public:
    // Positions of the attributes, in the order the model declares them, from colorSlot at 0 to
    // syncDateSlot at 10. A new attribute goes to the same place in both; the model build compares
    // the last slot and reports a fatal error if the two differ.
    enum Slot {
        colorSlot,
        createdDateSlot,
        displayOrderDateSlot,
        iconSlot,
        isHideCompletedTasksSlot,
        listIdSlot,
        nameSlot,
        showOverdueTasksSlot,
        sortSlot,
        sortAscendingSlot,
        syncDateSlot,
    };

    // Has to equal the name the model declares the entity under, as fetch requests carry this
    // string.
    static QString entityName() { return QStringLiteral("List"); }
    static objectstore::FetchRequest fetchRequest() { return objectstore::FetchRequest(entityName()); }

    std::optional<QString> color() const { return slotValue(colorSlot).optionalString(); }
    void setColor(const std::optional<QString> &v) { setSlotValue(colorSlot, v); }
    foundation::Date createdDate() const { return slotValue(createdDateSlot).toDate(); }
    void setCreatedDate(const foundation::Date &v) { setSlotValue(createdDateSlot, v); }
    foundation::Date displayOrderDate() const { return slotValue(displayOrderDateSlot).toDate(); }
    void setDisplayOrderDate(const foundation::Date &v) { setSlotValue(displayOrderDateSlot, v); }
    std::optional<QString> icon() const { return slotValue(iconSlot).optionalString(); }
    void setIcon(const std::optional<QString> &v) { setSlotValue(iconSlot, v); }
    bool isHideCompletedTasks() const { return slotValue(isHideCompletedTasksSlot).toBool(); }
    void setIsHideCompletedTasks(bool v) { setSlotValue(isHideCompletedTasksSlot, v); }
    // undoneTasksCount() matches the list by this id in the store; while it is null, the tasks are
    // counted one by one.
    QUuid listId() const { return slotValue(listIdSlot).toUuid(); }
    void setListId(const QUuid &v) { setSlotValue(listIdSlot, v); }
    std::optional<QString> name() const { return slotValue(nameSlot).optionalString(); }
    void setName(const std::optional<QString> &v) { setSlotValue(nameSlot, v); }
    bool showOverdueTasks() const { return slotValue(showOverdueTasksSlot).toBool(); }
    void setShowOverdueTasks(bool v) { setSlotValue(showOverdueTasksSlot, v); }
    // The stored SortType raw value, as written.
    qint16 sort() const { return qint16(slotValue(sortSlot).toInt()); }
    // Takes the number without a range check. A stored 7 is read back and logged as 7, while
    // sortType() turns it into manual.
    void setSort(qint16 v) { setSlotValue(sortSlot, v); }
    // The stored sort as a value; any other stored number reads as manual.
    SortType sortType() const { return sortTypeFromRawValue(sort()).value_or(SortType::manual); }
    bool sortAscending() const { return slotValue(sortAscendingSlot).toBool(); }
    void setSortAscending(bool v) { setSlotValue(sortAscendingSlot, v); }
    foundation::Date syncDate() const { return slotValue(syncDateSlot).toDate(); }
    void setSyncDate(const foundation::Date &v) { setSlotValue(syncDateSlot, v); }

    // The list's tasks (an unordered set; here in store order).
    std::vector<std::shared_ptr<Task>> tasks() const;
    // The model pairs this relationship with the task's "list", the key that the store count
    // filters on.
    void addToTasks(const std::shared_ptr<Task> &task);
    void removeFromTasks(const std::shared_ptr<Task> &task);

    // The number of the list's tasks that are not done.
    std::int64_t undoneTasksCount() const;
    // Counts the open tasks anew on each call, so a cell built earlier keeps its old number.
    HomeCellViewModel homeCellViewModel() const;
    // The console description: "List:" and one "key: value" line per attribute.
    QString logDescription() const;
};
