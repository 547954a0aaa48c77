#pragma once

#include "ui/cells/editor/CustomRepeatCellViewModel.h"
#include "ui/cells/settings/SwitchSettingsCellViewModel.h"
#include "ui/cells/settings/ThemeCellViewModel.h"

#include <variant>

// One row of the theme screen and its cell's look.
struct AppearanceViewModel {
    enum class Kind { theme, automatic, homeViewType };

    Kind kind = Kind::theme;
    std::variant<ThemeCellViewModel, SwitchSettingsCellViewModel, CustomRepeatCellViewModel> cell;
};
