#pragma once

#include <QString>

#include <optional>

struct IconCellViewModel {
    std::optional<QString> icon;           // icon-pack image name
    bool isSelected = false;
    std::optional<QString> selectedColor;  // colour-asset name used when selected
};
