#pragma once

#include "platform/kit/lists/IndexPath.h"

#include <functional>
#include <optional>

namespace kit {
class TableView;
}

// Where the keyboard is in a table: on a row (the table has it, with that row highlighted) or
// on a control of a row (a wheel, a tile). A screen that rebuilds its rows while the user works
// in them takes the place before the reload and puts the keyboard back after it, on the same
// row and the same control of that row, so the focus does not fall to another row.
class KeyboardPlace {
public:
    // Nothing when the keyboard is elsewhere.
    static KeyboardPlace of(kit::TableView &table);
    // Sections of the rebuilt table may sit at other indexes: `section` maps an old index to its
    // new one (nothing: the section is gone, and so is the place).
    void restore(kit::TableView &table, const std::function<std::optional<int>(int)> &section = nullptr) const;

    bool isEmpty() const { return !row_; }

private:
    std::optional<kit::IndexPath> row_;
    // The control among the row's focusable widgets, in their order; none: the row itself.
    std::optional<int> control_;
};
