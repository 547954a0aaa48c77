#pragma once

#include "modules/common/inputs/NewTaskViewControllerDelegate.h"
#include "platform/foundation/Date.h"
#include "shell/core/ModuleInput.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

// Opens the task editor ("newTask"): an existing task by id, or a new one.
struct NewTaskModuleInput : ModuleInput {
    // What the editor opens, as the fields below.
    struct Opening {
        std::optional<QUuid> taskId{};
        std::optional<QUuid> listId{};
        std::optional<foundation::Date> reminderDate{};
    };

    NewTaskModuleInput() = default;
    NewTaskModuleInput(const Opening &opening, std::weak_ptr<NewTaskViewControllerDelegate> delegate, QString source)
        : taskId(opening.taskId)
        , listId(opening.listId)
        , reminderDate(opening.reminderDate)
        , delegate(std::move(delegate))
        , source(std::move(source))
    {}
    // Callers name what they open: make({.taskId = id}, delegate, source).
    static std::shared_ptr<NewTaskModuleInput> make(const Opening &opening, std::weak_ptr<NewTaskViewControllerDelegate> delegate,
                                                    QString source)
    {
        return std::make_shared<NewTaskModuleInput>(opening, std::move(delegate), std::move(source));
    }
    Opening opening() const { return {taskId, listId, reminderDate}; }

    std::optional<QUuid> taskId;                    // none: create a new task
    std::optional<QUuid> listId;                    // list of a new task (none: the Inbox); tints the reminder picker
    std::optional<foundation::Date> reminderDate;   // due date of a new task; ignored with a taskId
    // Weak: the opener outlives the editor it opened, and must not be kept alive by it.
    std::weak_ptr<NewTaskViewControllerDelegate> delegate;
    QString source;                                 // sent with "Create_Task"
};
