#pragma once

#include <QUuid>

#include <optional>

// What the Today interactor remembers between calls.
class TodayListState {
public:
    // The task whose tick showed the undo banner last; undo reads and clears it.
    std::optional<QUuid> taskIdForUndo;
};
