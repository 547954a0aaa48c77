#pragma once

#include "platform/kit/controls/PickerView.h"
#include "platform/kit/lists/TableView.h"
#include "ui/cells/editor/PickerCell.h"

namespace editortest {

// Turns the first wheel found in the table to `row`, as a user would.
inline bool turnWheelTo(kit::TableView &table, int row)
{
    for (auto *cell : table.visibleCells()) {
        if (auto *picker = dynamic_cast<PickerCell *>(cell); picker && picker->pickerView) {
            picker->pickerView->turnWheelByUser(0, row - picker->pickerView->selectedRow(0));
            return true;
        }
    }
    return false;
}

}  // namespace editortest
