#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/Object.h"
#include "store/dates/RepeatRuleModel.h"
#include "store/model/PriorityType.h"

#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class List;
class RepeatRule;

// One to-do item (entity "Task").
class Task : public objectstore::Object {
public:
    // Stored slots, in the order the model declares them (checked when the model is built).
    enum Slot {
        completedDateSlot,
        createdDateSlot,
        displayOrderDateSlot,
        hideDateSlot,
        isDoneSlot,
        localNotificationDateSlot,
        nameSlot,
        noteSlot,
        prioritySlot,
        reminderDateSlot,
        repeatPeriodSlot,
        syncDateSlot,
        taskIdSlot,
        todayDisplayOrderDateSlot,
        listSlot,
        repeatRuleSlot,
    };

    static QString entityName() { return QStringLiteral("Task"); }
    static objectstore::FetchRequest fetchRequest() { return objectstore::FetchRequest(entityName()); }

    // The task's identity: its taskId.
    QUuid id() const { return taskId(); }

    std::optional<foundation::Date> completedDate() const { return slotValue(completedDateSlot).optionalDate(); }
    void setCompletedDate(const std::optional<foundation::Date> &v) { setSlotValue(completedDateSlot, v); }
    foundation::Date createdDate() const { return slotValue(createdDateSlot).toDate(); }
    void setCreatedDate(const foundation::Date &v) { setSlotValue(createdDateSlot, v); }
    foundation::Date displayOrderDate() const { return slotValue(displayOrderDateSlot).toDate(); }
    void setDisplayOrderDate(const foundation::Date &v) { setSlotValue(displayOrderDateSlot, v); }
    std::optional<foundation::Date> hideDate() const { return slotValue(hideDateSlot).optionalDate(); }
    void setHideDate(const std::optional<foundation::Date> &v) { setSlotValue(hideDateSlot, v); }
    bool isDone() const { return slotValue(isDoneSlot).toBool(); }
    void setIsDone(bool v) { setSlotValue(isDoneSlot, v); }
    std::optional<foundation::Date> localNotificationDate() const { return slotValue(localNotificationDateSlot).optionalDate(); }
    void setLocalNotificationDate(const std::optional<foundation::Date> &v) { setSlotValue(localNotificationDateSlot, v); }
    std::optional<QString> name() const { return slotValue(nameSlot).optionalString(); }
    void setName(const std::optional<QString> &v) { setSlotValue(nameSlot, v); }
    std::optional<QString> note() const { return slotValue(noteSlot).optionalString(); }
    void setNote(const std::optional<QString> &v) { setSlotValue(noteSlot, v); }
    // The stored PriorityType raw value, as written (values outside 0...3 are kept).
    qint16 priority() const { return qint16(slotValue(prioritySlot).toInt()); }
    void setPriority(qint16 v) { setSlotValue(prioritySlot, v); }
    // The stored priority as a value; any other stored number reads as none.
    PriorityType priorityType() const { return priorityTypeFromRawValue(priority()).value_or(PriorityType::none); }
    std::optional<foundation::Date> reminderDate() const { return slotValue(reminderDateSlot).optionalDate(); }
    void setReminderDate(const std::optional<foundation::Date> &v) { setSlotValue(reminderDateSlot, v); }
    std::optional<QString> repeatPeriod() const { return slotValue(repeatPeriodSlot).optionalString(); }
    void setRepeatPeriod(const std::optional<QString> &v) { setSlotValue(repeatPeriodSlot, v); }
    foundation::Date syncDate() const { return slotValue(syncDateSlot).toDate(); }
    void setSyncDate(const foundation::Date &v) { setSlotValue(syncDateSlot, v); }
    QUuid taskId() const { return slotValue(taskIdSlot).toUuid(); }
    void setTaskId(const QUuid &v) { setSlotValue(taskIdSlot, v); }
    foundation::Date todayDisplayOrderDate() const { return slotValue(todayDisplayOrderDateSlot).toDate(); }
    void setTodayDisplayOrderDate(const foundation::Date &v) { setSlotValue(todayDisplayOrderDateSlot, v); }

    // Absent = the Inbox. Setting it moves the task between the lists' task sets.
    std::shared_ptr<List> list() const;
    void setList(const std::shared_ptr<List> &list);
    // Assigning a rule takes it from the task that had it.
    std::shared_ptr<RepeatRule> repeatRule() const;
    void setRepeatRule(const std::shared_ptr<RepeatRule> &rule);
    // Keeps `rule` in the task's own rule record: the record it has is changed in place (and
    // only where the values differ), one is made when it has none, and no rule deletes it, so
    // no rule is ever left without its task.
    void setRepeatRuleModel(const std::optional<RepeatRuleModel> &rule);

    // The members of a to-many relationship as tasks; nothing at all when any member is not a task.
    static std::vector<std::shared_ptr<Task>> fromObjects(const std::vector<objectstore::ObjectPtr> &objects);

    // Shown by its due time rather than its day: its rule or its preset repeats every hour.
    bool repeatsHourly() const;
    // A reminder time still ahead of now on an open task.
    bool hasPendingReminder() const;
    // The due date as text (also readable as the keys "formattedReminderDate" and
    // "formattedShortReminderDate"); absent without a due date.
    std::optional<QString> formattedReminderDate() const;
    std::optional<QString> formattedShortReminderDate() const;
    // The properties that accompany the task in analytics events.
    QVariantMap analyticsProperties() const;
    // The console description: "Task:" and one "key: value" line per attribute.
    QString logDescription() const;
};
