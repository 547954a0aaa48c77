/*
 * Fills a picker cell from its view model and turns the wheel to the chosen item.
 */
#include "ui/cells/editor/PickerCellBinding.h"

#include "platform/kit/views/AccessibleView.h"
#include "ui/cells/common/CellLook.h"

void PickerCellBinding::bind(PickerCell &cell) const
{
    kit::PickerView &wheel = celllook::outlet(cell.pickerView, "PickerCell.pickerView");
    cell.delegate = delegate;
    cell.items = viewModel.items;
    cell.spokenItem = viewModel.spokenItem;
    kit::AccessibleView::setName(&wheel, viewModel.title);
    // The reload comes after the new items are in the cell, where the wheel reads them, and before
    // a row is selected among them.
    wheel.reloadAllComponents();
    if (!viewModel.selectedItem || viewModel.items.isEmpty())
        return;
    // The first equal text wins: in "1", "2", "2" the item "2" gives row 1. A text not in the list
    // gives -1 and selects nothing.
    const qsizetype row = viewModel.items.indexOf(*viewModel.selectedItem);
    if (row >= 0)
        wheel.selectRow(int(row), 0, false);
}
