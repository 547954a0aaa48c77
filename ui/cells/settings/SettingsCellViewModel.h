#pragma once

#include <QString>

#include <optional>

// A settings row: a title with a check mark, a chevron, both or neither. `index` is the
// owner's own; the cell does not read it.
struct SettingsCellViewModel {
    QString title;
    bool isChecked = false;
    bool isChevron = false;
    std::optional<int> index;
};
