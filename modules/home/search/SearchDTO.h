/*
 * Carries a tick as data: the task's id and its wanted done state.
 */
#pragma once

#include <QUuid>

namespace SearchDTO {
struct UpdateTask {
    struct Request {
        QUuid taskId;
        bool isDone = false;
    };
};
}  // namespace SearchDTO
