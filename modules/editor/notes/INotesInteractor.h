/*
 * Takes the notes screen's requests: load the text, accept an edited one, report the screen as
 * shown.
 */
#pragma once

#include <QString>

#include <optional>

class INotesInteractor {
public:
    virtual ~INotesInteractor() = default;
    virtual void loadData() = 0;
    virtual void updateText(const std::optional<QString> &text) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
