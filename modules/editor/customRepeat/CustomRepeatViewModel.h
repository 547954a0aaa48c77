#pragma once

#include "ui/cells/editor/CustomRepeatCellViewModel.h"
#include "ui/cells/editor/DatePickerCellViewModel.h"
#include "ui/cells/editor/InfoCellViewModel.h"
#include "ui/cells/editor/PickerCellViewModel.h"
#include "ui/cells/editor/RepeatPreviewCellViewModel.h"

#include <variant>

// One row of the custom rule editor.
struct CustomRepeatViewModel {
    using Value = std::variant<CustomRepeatCellViewModel, PickerCellViewModel, DatePickerCellViewModel,
                               RepeatPreviewCellViewModel, InfoCellViewModel>;
    Value value;
};
