#pragma once

#include "ui/cells/listsettings/TitleSubtitleCellViewModel.h"
#include "ui/cells/picker/CircleCellViewModel.h"

#include <variant>

// One item of the colour screen: a pack's title or one of its swatches.
using ColorsViewModel = std::variant<TitleSubtitleCellViewModel, CircleCellViewModel>;
