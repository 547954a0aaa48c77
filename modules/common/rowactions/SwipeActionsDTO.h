#pragma once

#include "platform/foundation/Date.h"
#include "store/model/PriorityType.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QUuid>

#include <optional>

// The records the task-row actions hand from view to interactor (Request), interactor to
// presenter (Response) and presenter to view (ViewModel). Copied at every hand-over.
namespace SwipeActionsDTO {

namespace PrepareOpenCalendarPreview {
struct Request {
    std::optional<QUuid> taskId;   // none: the Today screen's reschedule of its overdue tasks
    std::optional<foundation::Date> selectedDate;
};
struct Response {
    std::optional<QUuid> taskId;
    std::optional<foundation::Date> selectedDate;
};
struct ViewModel {
    std::optional<QUuid> taskId;
    std::optional<foundation::Date> selectedDate;
};
}  // namespace PrepareOpenCalendarPreview

namespace PrepareOpenLocalNotificationsPreview {
struct Request {
    QUuid taskId;
    std::optional<foundation::Date> localNotificationDate;
};
struct Response {
    std::optional<QUuid> listId;   // a row never tints the picker: always none
    QUuid taskId;
    std::optional<foundation::Date> localNotificationDate;
    bool isLocalNotificationsAllowed = false;
};
struct ViewModel {
    std::optional<QUuid> listId;
    QUuid taskId;
    std::optional<foundation::Date> localNotificationDate;
};
}  // namespace PrepareOpenLocalNotificationsPreview

namespace PrepareOpenRepeatPreview {
struct Request {
    QUuid taskId;
    std::optional<QString> repeatPeriod;   // a RepeatPeriod raw key such as "kWeekly"
    std::optional<RepeatRuleModel> repeatRuleModel;
    std::optional<foundation::Date> reminderDate;
};
struct Response {
    QUuid taskId;
    std::optional<QString> repeatPeriod;
    std::optional<RepeatRuleModel> repeatRuleModel;
    std::optional<foundation::Date> reminderDate;
};
struct ViewModel {
    QUuid taskId;
    std::optional<QString> repeatPeriod;
    std::optional<RepeatRuleModel> repeatRuleModel;
    std::optional<foundation::Date> reminderDate;
};
}  // namespace PrepareOpenRepeatPreview

namespace PrepareOpenNotes {
struct Request {
    QUuid taskId;
    std::optional<QString> text;
};
struct Response {
    QUuid taskId;
    std::optional<QString> text;
};
struct ViewModel {
    QUuid taskId;
    std::optional<QString> text;
};
}  // namespace PrepareOpenNotes

namespace PrepareOpenPriorityPreview {
struct Request {
    QUuid taskId;
    PriorityType selectedPriority = PriorityType::none;
};
struct Response {
    QUuid taskId;
    PriorityType selectedPriority = PriorityType::none;
};
struct ViewModel {
    QUuid taskId;
    PriorityType selectedPriority = PriorityType::none;
};
}  // namespace PrepareOpenPriorityPreview

namespace RemoveTask {
struct Request {
    QUuid taskId;
};
}  // namespace RemoveTask

}  // namespace SwipeActionsDTO
