#pragma once

#include <QString>

#include <optional>

// The add-list entry of the home column; the caption shows in the row layout only.
struct AddListCellViewModel {
    std::optional<QString> title;
};
