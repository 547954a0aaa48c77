#pragma once

#include "ui/cells/settings/ThemeItemViewViewModel.h"

#include <vector>

// The theme row: its tiles in display order, and whether the whole row is disabled.
struct ThemeCellViewModel {
    bool isDisabled = false;
    std::vector<ThemeItemViewViewModel> items;
};
