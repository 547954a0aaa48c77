#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/Object.h"

#include <QString>

#include <memory>
#include <optional>

class Task;

// The stored custom repetition of one task (entity "RepeatRule").
class RepeatRule : public objectstore::Object {
public:
    enum Slot { frequencySlot, intervalSlot, syncDateSlot, weekdaysStrSlot };

    static QString entityName() { return QStringLiteral("RepeatRule"); }
    static objectstore::FetchRequest fetchRequest() { return objectstore::FetchRequest(entityName()); }

    // The FrequencyPeriod raw value.
    qint64 frequency() const { return slotValue(frequencySlot).toInt(); }
    void setFrequency(qint64 v) { setSlotValue(frequencySlot, v); }
    qint64 interval() const { return slotValue(intervalSlot).toInt(); }
    void setInterval(qint64 v) { setSlotValue(intervalSlot, v); }
    foundation::Date syncDate() const { return slotValue(syncDateSlot).toDate(); }
    void setSyncDate(const foundation::Date &v) { setSlotValue(syncDateSlot, v); }
    // Weekday numbers, ascending, joined by ","; absent when the rule has none.
    std::optional<QString> weekdaysStr() const { return slotValue(weekdaysStrSlot).optionalString(); }
    void setWeekdaysStr(const std::optional<QString> &v) { setSlotValue(weekdaysStrSlot, v); }
    // The stored form of weekday numbers (RepeatRuleModel's): ascending, decimal, "," between
    // them; none when there are none, also for an empty list.
    static std::optional<QString> encodeWeekdays(const std::optional<std::vector<int>> &weekdays);

    std::shared_ptr<Task> task() const;
    void setTask(const std::shared_ptr<Task> &task);
};
