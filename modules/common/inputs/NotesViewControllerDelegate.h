#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// Receives every change of the note from the notes screen.
class NotesViewControllerDelegate {
public:
    virtual ~NotesViewControllerDelegate() = default;
    virtual void notesDidChangeText(const QUuid &taskId, const std::optional<QString> &text) = 0;
};
