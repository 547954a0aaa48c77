/*
 * Pairs what a row edits with the view model of the cell that draws it, so rows with different
 * cells fit in one list.
 */
#pragma once

#include "ui/cells/listsettings/ChangeTitleCellViewModel.h"
#include "ui/cells/listsettings/OptionsCellViewModel.h"
#include "ui/cells/listsettings/SwitchCellViewModel.h"
#include "ui/cells/listsettings/TitleSubtitleCellViewModel.h"
#include "ui/cells/picker/CircleCellViewModel.h"
#include "ui/cells/picker/IconCellViewModel.h"

#include <variant>

// One row of the list settings sheet and its cell's look.
struct ListSettingsViewModel {
    enum class Kind { textEdit, colorTitle, color, iconTitle, icon, sort, switchCompletedTasks, switchOverdueTasks };

    // Nothing here ties kind to cell: whoever fills a row must pick the matching alternative, as
    // std::get throws on a wrong one.
    Kind kind = Kind::textEdit;
    std::variant<ChangeTitleCellViewModel, TitleSubtitleCellViewModel, CircleCellViewModel, IconCellViewModel, OptionsCellViewModel,
                 SwitchCellViewModel>
        cell;
};
