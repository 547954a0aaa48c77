#include "ui/cells/editor/RepeatPreviewCellBinding.h"

#include "ui/cells/editor/EditorCellStyle.h"

void RepeatPreviewCellBinding::bind(RepeatPreviewCell &cell) const
{
    cell.delegate = delegate;
    editorcells::outlet(cell.titleLabel, "RepeatPreviewCell.titleLabel").setText(viewModel.title);
    kit::DatePicker &picker = editorcells::outlet(cell.datePicker, "RepeatPreviewCell.datePicker");
    const bool showsDate = viewModel.reminderDate && viewModel.isDateEnabled;
    picker.setHidden(!showsDate);
    // A hidden picker keeps its earlier date.
    if (showsDate)
        picker.setDate(*viewModel.reminderDate);
    editorcells::outlet(cell.checkImageView, "RepeatPreviewCell.checkImageView").setHidden(!viewModel.isChecked);
    editorcells::outlet(cell.chevronImageView, "RepeatPreviewCell.chevronImageView").setHidden(!viewModel.isChevron);
}
