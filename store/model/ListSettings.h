/*
 * Gives typed access to the stored display settings of a view, using numbered slots of the base
 * object as List does. There is no relationship to tasks here, so whoever builds the home cell
 * supplies the texts, and the record adds color and icon. Both enum-like attributes are kept as
 * plain numbers and are interpreted on reading.
 */
#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/Object.h"
#include "store/model/HomeCellViewModel.h"
#include "store/model/SortType.h"

#include <QString>
#include <QUuid>

#include <optional>

// The display settings of one built-in view (entity "ListSettings").
class ListSettings : public objectstore::Object {
public:
    // Follows the attribute order of the "ListSettings" entity in the model, from 0 up to
    // syncDateSlot at 9. Inserting an attribute shifts those after it, so the enum and the model
    // have to change together.
    enum Slot {
        colorSlot,
        createdDateSlot,
        iconSlot,
        isHideCompletedTasksSlot,
        listSettingsIdSlot,
        listSettingsTypeSlot,
        showOverdueTasksSlot,
        sortSlot,
        sortAscendingSlot,
        syncDateSlot,
    };

    static QString entityName() { return QStringLiteral("ListSettings"); }
    static objectstore::FetchRequest fetchRequest() { return objectstore::FetchRequest(entityName()); }

    // May be absent, like the icon; the home cell receives the absent value unchanged.
    std::optional<QString> color() const { return slotValue(colorSlot).optionalString(); }
    void setColor(const std::optional<QString> &v) { setSlotValue(colorSlot, v); }
    // Second column of the model's index after listSettingsType, so the records of one type can be
    // read in order of creation.
    foundation::Date createdDate() const { return slotValue(createdDateSlot).toDate(); }
    void setCreatedDate(const foundation::Date &v) { setSlotValue(createdDateSlot, v); }
    std::optional<QString> icon() const { return slotValue(iconSlot).optionalString(); }
    void setIcon(const std::optional<QString> &v) { setSlotValue(iconSlot, v); }
    bool isHideCompletedTasks() const { return slotValue(isHideCompletedTasksSlot).toBool(); }
    void setIsHideCompletedTasks(bool v) { setSlotValue(isHideCompletedTasksSlot, v); }
    QUuid listSettingsId() const { return slotValue(listSettingsIdSlot).toUuid(); }
    void setListSettingsId(const QUuid &v) { setSlotValue(listSettingsIdSlot, v); }
    // The stored ListSettingsType raw value.
    qint16 listSettingsType() const { return qint16(slotValue(listSettingsTypeSlot).toInt()); }
    // Stores the number as given; listSettingsTypeFromRawValue() is the place where one outside
    // the known types is refused.
    void setListSettingsType(qint16 v) { setSlotValue(listSettingsTypeSlot, v); }
    bool showOverdueTasks() const { return slotValue(showOverdueTasksSlot).toBool(); }
    void setShowOverdueTasks(bool v) { setSlotValue(showOverdueTasksSlot, v); }
    // The model declares the attribute as int16, so narrowing the slot's integer keeps a stored
    // value intact.
    qint16 sort() const { return qint16(slotValue(sortSlot).toInt()); }
    void setSort(qint16 v) { setSlotValue(sortSlot, v); }
    // The stored sort as a value; any other stored number reads as manual.
    SortType sortType() const { return sortTypeFromRawValue(sort()).value_or(SortType::manual); }
    // The model's default is true, so a record that was not told otherwise sorts ascending.
    bool sortAscending() const { return slotValue(sortAscendingSlot).toBool(); }
    void setSortAscending(bool v) { setSlotValue(sortAscendingSlot, v); }
    foundation::Date syncDate() const { return slotValue(syncDateSlot).toDate(); }
    void setSyncDate(const foundation::Date &v) { setSlotValue(syncDateSlot, v); }

    // What the screen shows beside the record's colour and icon.
    struct CellTexts {
        // Absent unless the caller fills it in, and handed to the cell that way.
        std::optional<QString> title{};
        std::optional<QString> tasksTitle{};  // the count text
    };
    HomeCellViewModel homeCellViewModel(const CellTexts &texts) const;
    // The console description: "ListSettings:" and one "key: value" line per attribute.
    QString logDescription() const;
};
