#pragma once

#include "modules/common/inputs/NotesViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

// Opens the notes screen ("notes") on one task's note.
struct NotesModuleInput : ModuleInput {
    NotesModuleInput() = default;
    NotesModuleInput(QUuid taskId, std::optional<QString> text, std::shared_ptr<NotesViewControllerDelegate> delegate)
        : taskId(taskId), text(std::move(text)), delegate(std::move(delegate))
    {
    }

    QUuid taskId;                                        // sent back with every report
    std::optional<QString> text;                         // the current note; none without one
    std::shared_ptr<NotesViewControllerDelegate> delegate;
};
