#pragma once

#include "modules/settings/icons/IconsViewModel.h"
#include "ui/binding/Group.h"

#include <optional>
#include <vector>

class IIconsViewController {
public:
    enum class Section { title, items };
    using IconsGroup = Group<Section, IconsViewModel>;

    virtual ~IIconsViewController() = default;
    virtual void displayData(std::vector<IconsGroup> groups, const std::optional<QString> &currentIcon) = 0;
};
