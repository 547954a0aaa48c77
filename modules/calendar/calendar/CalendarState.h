#pragma once

#include <QUuid>

#include <optional>

class CalendarState {
public:
    // The task whose tick showed the undo banner.
    std::optional<QUuid> taskIdForUndo;
};
