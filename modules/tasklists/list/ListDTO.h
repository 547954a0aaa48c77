/*
 * Carries the messages for ticking a task and for opening the editor; the latter goes from request
 * to response in the interactor and reaches the screen as a view model.
 */
#pragma once

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class List;

namespace ListDTO {

namespace UpdateTask {
struct Request {
    QUuid taskId;
    bool isDone = false;
};
}  // namespace UpdateTask

namespace PrepareOpenNewTask {
struct Request {
    std::optional<QUuid> taskId;   // none: a new task
};
struct Response {
    std::optional<QString> color;
    std::optional<QUuid> listId;
    std::optional<QUuid> taskId;
    // Null when the state has no list id, as for the Inbox.
    std::shared_ptr<List> list;
};
struct ViewModel {
    std::optional<QString> color;
    std::optional<QUuid> listId;
    std::optional<QUuid> taskId;
    QString source;
};
}  // namespace PrepareOpenNewTask

}  // namespace ListDTO
