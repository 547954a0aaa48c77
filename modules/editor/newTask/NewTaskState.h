#pragma once

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "platform/foundation/Date.h"
#include "platform/objectstore/Context.h"

#include <QString>
#include <QUuid>

#include <optional>

// One open editor: what it was opened with and its editing context, shared by every copy of
// the interactor.
class NewTaskState {
public:
    NewTaskState(const NewTaskModuleInput::Opening &opening, QString source)
        : taskId(opening.taskId)
        , listId(opening.listId)
        , reminderDate(opening.reminderDate)
        , source(std::move(source))
    {
    }

    std::optional<QUuid> taskId;                    // set once the temporary task of a new editor exists
    std::optional<QUuid> listId;                    // the list the editor was opened with
    std::optional<foundation::Date> reminderDate;   // due date of a new task, used at creation only
    QString source;
    objectstore::ContextPtr context;                // made on first need, saved only by Save

    bool isCreatingTask = false;   // the temporary task is on its way
    bool isSaving = false;         // a Save runs or has succeeded: further presses are ignored
    bool hasUserChanges = false;   // a picker answered, or the title was typed into
    // The due date the reminder picker gave a task that had none; while the task keeps it, the
    // due date follows the reminder time the user goes on choosing.
    std::optional<foundation::Date> dueDateFromReminder;
};
