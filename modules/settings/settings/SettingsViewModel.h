#pragma once

#include "ui/cells/editor/CustomRepeatCellViewModel.h"
#include "ui/cells/settings/SettingsCellViewModel.h"

#include <variant>

// One row of the settings table: what it does, and how its cell looks.
struct SettingsViewModel {
    enum class Kind { contactSupport, translate, rate, share, about, survey, version, acknowledgments, appearance };

    Kind kind = Kind::version;
    // The version row carries a CustomRepeatCellViewModel, every other row a SettingsCellViewModel.
    std::variant<SettingsCellViewModel, CustomRepeatCellViewModel> cell;
};
