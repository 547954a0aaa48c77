#pragma once

#include "platform/foundation/Date.h"

#include <QUuid>

#include <memory>
#include <vector>

class Task;

// The requests the Today screen sends its interactor.
namespace TodayListDTO {

namespace UpdateTask {
struct Request {
    QUuid taskId;
    bool isDone = false;
};
}  // namespace UpdateTask

namespace RescheduleTasks {
struct Request {
    std::vector<std::shared_ptr<Task>> tasks;
    foundation::Date selectedDate;
};
}  // namespace RescheduleTasks

}  // namespace TodayListDTO
