/*
 * Shows the view model's date in the row's picker and points the cell at the delegate for changes.
 */
#include "ui/cells/editor/DatePickerCellBinding.h"

#include "ui/cells/common/CellLook.h"

void DatePickerCellBinding::bind(DatePickerCell &cell) const
{
    cell.delegate = delegate;
    celllook::outlet(cell.datePicker, "DatePickerCell.datePicker").setDate(viewModel.date);
}
