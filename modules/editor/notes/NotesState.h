#pragma once

#include <QString>

#include <optional>

// The note as it stands on the screen.
class NotesState {
public:
    explicit NotesState(std::optional<QString> text) : text(std::move(text)) {}
    std::optional<QString> text;
};
