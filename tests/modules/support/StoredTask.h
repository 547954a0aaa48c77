#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace moduletest {

// What a task holds, read on a fresh background context.
struct StoredTask {
    QUuid taskId;
    std::optional<QString> name;
    std::optional<QString> note;
    qint16 priority = 0;
    bool isDone = false;
    std::optional<foundation::Date> reminderDate;
    std::optional<foundation::Date> localNotificationDate;
    std::optional<QString> repeatPeriod;
    std::optional<RepeatRuleModel> rule;
    std::optional<QUuid> listId;
    foundation::Date displayOrderDate;
};

}  // namespace moduletest
