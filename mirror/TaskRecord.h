#pragma once

#include "platform/foundation/Date.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

class Task;

// The mirrored properties of one task as plain values, detached from any context, so the
// mirror can compare what the store holds with what was last exchanged with the server.
struct TaskRecord {
    struct Rule {
        qint64 frequency = 0;
        qint64 interval = 1;
        std::optional<QString> weekdaysStr;
        bool operator==(const Rule &) const = default;
    };

    QUuid taskId;
    std::optional<QUuid> listId;  // none = the Inbox
    std::optional<QString> name;
    std::optional<QString> note;
    qint16 priority = 0;
    std::optional<foundation::Date> reminderDate;
    std::optional<foundation::Date> localNotificationDate;
    std::optional<foundation::Date> completedDate;
    std::optional<foundation::Date> hideDate;
    bool isDone = false;
    foundation::Date createdDate;
    foundation::Date displayOrderDate;
    foundation::Date todayDisplayOrderDate;
    std::optional<QString> repeatPeriod;
    std::optional<Rule> rule;

    bool operator==(const TaskRecord &) const = default;

    static TaskRecord fromTask(const Task &task);
    // One key per property; absent values have no key, so equal records give equal objects.
    QJsonObject toJson() const;
    static TaskRecord fromJson(const QJsonObject &json);
};
