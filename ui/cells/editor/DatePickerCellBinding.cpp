#include "ui/cells/editor/DatePickerCellBinding.h"

#include "ui/cells/editor/EditorCellStyle.h"

void DatePickerCellBinding::bind(DatePickerCell &cell) const
{
    cell.delegate = delegate;
    editorcells::outlet(cell.datePicker, "DatePickerCell.datePicker").setDate(viewModel.date);
}
