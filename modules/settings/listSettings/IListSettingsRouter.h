#pragma once

#include "modules/settings/colors/ColorsModuleInput.h"
#include "modules/settings/icons/IconsModuleInput.h"
#include "modules/settings/sort/SortModuleInput.h"

#include <memory>

class IListSettingsRouter {
public:
    virtual ~IListSettingsRouter() = default;
    virtual void openColors(std::shared_ptr<ColorsModuleInput> input) = 0;
    virtual void openIcons(std::shared_ptr<IconsModuleInput> input) = 0;
    virtual void openSort(std::shared_ptr<SortModuleInput> input) = 0;
};
