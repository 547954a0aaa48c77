#pragma once

#include <QString>

#include <optional>

struct CircleCellViewModel {
    std::optional<QString> color;  // colour-asset name
    bool isSelected = false;
};
