#pragma once

#include "ui/cells/picker/TitleCheckCellViewModel.h"
#include "ui/cells/settings/RadioCellViewModel.h"

#include <variant>

// One row of the sort table: a sort type (titleCheck) or a direction (radio).
using SortViewModel = std::variant<TitleCheckCellViewModel, RadioCellViewModel>;
