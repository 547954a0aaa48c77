#pragma once

#include "platform/foundation/Date.h"
#include "store/model/PriorityType.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QUuid>

#include <optional>

// The writes a picker's answer turns into. Nothing is presented afterwards: the screens see
// the change through their fetched-results controllers.
namespace TasksActionsDTO {

namespace UpdateTaskReminderDate {
struct Request {
    std::optional<QUuid> taskId;   // none: nothing is written
    std::optional<foundation::Date> date;
};
}  // namespace UpdateTaskReminderDate

namespace UpdateTaskLocalNotificationDate {
struct Request {
    QUuid taskId;
    std::optional<foundation::Date> date;
};
}  // namespace UpdateTaskLocalNotificationDate

namespace UpdateTaskRepeatPeriod {
struct Request {
    QUuid taskId;
    std::optional<QString> repeatPeriod;
    std::optional<RepeatRuleModel> repeatRuleModel;
    std::optional<foundation::Date> reminderDate;
};
}  // namespace UpdateTaskRepeatPeriod

namespace UpdateTaskNotes {
struct Request {
    QUuid taskId;
    std::optional<QString> text;
};
}  // namespace UpdateTaskNotes

namespace UpdateTaskPriority {
struct Request {
    QUuid taskId;
    PriorityType priority = PriorityType::none;
};
}  // namespace UpdateTaskPriority

}  // namespace TasksActionsDTO
