/*
 * Plain values for the calendar screen's use cases, one namespace each; a Request is what the
 * interactor takes in.
 */
#pragma once

#include "platform/foundation/Date.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace CalendarDTO {
namespace SelectDate {
struct Request {
    foundation::Date date;
};
}  // namespace SelectDate
namespace UpdateTask {
struct Request {
    QUuid taskId;
    bool isDone = false;
};
}  // namespace UpdateTask
namespace PrepareOpenNewTask {
struct Request {
    // May be empty; the interactor passes it on to the presenter unchanged, without looking up the
    // task.
    std::optional<QUuid> taskId;
};
struct Response {
    std::optional<QUuid> taskId;
};
struct ViewModel {
    std::optional<QUuid> taskId;
    QString source;
};
}  // namespace PrepareOpenNewTask
}  // namespace CalendarDTO
