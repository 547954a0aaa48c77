/*
 * Holds the plain records that pass between the editor's view, interactor and presenter. A Request
 * carries a change in, a Response carries values to the presenter, and a ViewModel carries what
 * the view shows. The interactor fills the responses by position, so reordering or inserting
 * fields changes what lands where.
 */
#pragma once

#include "platform/foundation/Date.h"
#include "platform/kit/views/Color.h"
#include "store/model/CommonListSettings.h"
#include "store/model/PriorityType.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <optional>

// The editor's use-case records. The task itself lives on the editing context's queue, so a
// response carries a copy of the values the presenter needs, read on that queue.
namespace NewTaskDTO {

// A snapshot: later edits of the task do not reach it, so it is read again after each update.
struct TaskValues {
    QUuid taskId;
    std::optional<QString> name;
    std::optional<QString> note;
    // The raw stored number; turn it into a PriorityType with a fallback, since not each number
    // need have a type.
    qint16 priority = 0;
    bool isDone = false;
    // The due date, kept apart from localNotificationDate, the time of the reminder.
    std::optional<foundation::Date> reminderDate;
    std::optional<foundation::Date> localNotificationDate;
    std::optional<QString> repeatPeriod;
    // Empty when the task has no stored rule, which is also the case for a preset period.
    std::optional<RepeatRuleModel> repeatRuleModel;
    // Empty for a task in no list; the interactor then uses the inbox settings.
    std::optional<QUuid> listId;
    std::optional<QString> listName;
    QVariantMap analyticsProperties;
};

struct UpdateTaskSelectedDate {
    struct Request {
        std::optional<foundation::Date> selectedDate;
    };
};
struct UpdateTaskSelectedTime {
    struct Request {
        // Empty when the reminder is switched off.
        std::optional<foundation::Date> selectedTime;
    };
};
struct UpdateTaskRepeatPeriod {
    struct Request {
        // The rule below is used only when this is the custom period; with another value the
        // interactor drops it.
        std::optional<QString> repeatPeriod;
        std::optional<RepeatRuleModel> repeatRuleModel;
        std::optional<foundation::Date> reminderDate;
    };
};
struct UpdateTaskList {
    struct Request {
        std::optional<QUuid> listId;
    };
};

struct Task {
    struct Response {
        TaskValues task;
        bool hasRepeat = false;
        // Empty when there is no settings service, so the presenter needs a fallback.
        std::optional<CommonListSettings> listSettings;
    };
    struct ViewModel {
        // The optional texts here are empty when the task has no such value to show.
        std::optional<QString> dateText;
        bool hasRepeat = false;
        bool hasReminder = false;
        bool hasNote = false;
        QString listTitle;
        std::optional<QString> listColor;
        kit::Color flagColor;
        // What a screen reader hears after each button's name: the value it holds, when set.
        std::optional<QString> reminderText;
        std::optional<QString> repeatText;
        std::optional<QString> priorityText;
    };
};

struct PrepareOpenCalendarPreview {
    struct Response {
        QUuid taskId;
        std::optional<foundation::Date> selectedDate;
    };
    using ViewModel = Response;
};
// Response and ViewModel differ here, unlike in the other picker records: the permission flag is
// for the presenter and stops there.
struct PrepareOpenLocalNotificationsPreview {
    struct Response {
        // The list the editor was opened with, which may differ from the list the task is in now.
        std::optional<QUuid> listId;
        QUuid taskId;
        std::optional<foundation::Date> localNotificationDate;
        bool isLocalNotificationsAllowed = false;
    };
    struct ViewModel {
        std::optional<QUuid> listId;
        QUuid taskId;
        std::optional<foundation::Date> localNotificationDate;
    };
};
struct PrepareOpenRepeatPeriodPreview {
    struct Response {
        QUuid taskId;
        std::optional<QString> repeatPeriod;
        std::optional<RepeatRuleModel> repeatRuleModel;
        std::optional<foundation::Date> reminderDate;
    };
    using ViewModel = Response;
};
struct PrepareOpenNotes {
    struct Response {
        QUuid taskId;
        std::optional<QString> text;
    };
    using ViewModel = Response;
};
struct PrepareOpenPriorityPreview {
    struct Response {
        QUuid taskId;
        PriorityType selectedPriority = PriorityType::none;
    };
    using ViewModel = Response;
};
struct PrepareOpenListPreview {
    struct Response {
        QUuid taskId;
        // The task's present list, empty when it is in none.
        std::optional<QUuid> listId;
    };
    using ViewModel = Response;
};

}  // namespace NewTaskDTO
