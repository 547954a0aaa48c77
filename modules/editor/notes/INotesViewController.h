/*
 * Receives the text to show after a load or an update; NotesPresenter holds it weakly.
 */
#pragma once

#include <QString>

#include <optional>

class INotesViewController {
public:
    virtual ~INotesViewController() = default;
    virtual void displayLoadData(const std::optional<QString> &text) = 0;
    virtual void displayUpdateText(const std::optional<QString> &text) = 0;
};
