#pragma once

#include "modules/settings/colors/ColorsViewModel.h"
#include "ui/binding/Group.h"

#include <optional>
#include <vector>

class IColorsViewController {
public:
    enum class Section { title, items };
    using ColorsGroup = Group<Section, ColorsViewModel>;

    virtual ~IColorsViewController() = default;
    virtual void displayData(std::vector<ColorsGroup> groups, const std::optional<QString> &currentColor) = 0;
};
