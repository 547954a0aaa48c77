#pragma once

#include "ui/cells/listsettings/TitleSubtitleCellViewModel.h"
#include "ui/cells/picker/IconCellViewModel.h"

#include <variant>

// One item of the icon screen: a pack's title or one of its icons.
using IconsViewModel = std::variant<TitleSubtitleCellViewModel, IconCellViewModel>;
