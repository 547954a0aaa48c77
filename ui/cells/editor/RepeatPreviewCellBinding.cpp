/*
 * Applies one repeat choice to a cell. The optional parts are shown or hidden on each call, so a
 * reused cell does not keep the visibility of its previous row.
 */
#include "ui/cells/editor/RepeatPreviewCellBinding.h"

#include "platform/kit/views/AccessibleView.h"

#include "ui/cells/common/CellLook.h"

void RepeatPreviewCellBinding::bind(RepeatPreviewCell &cell) const
{
    cell.delegate = delegate;
    celllook::outlet(cell.titleLabel, "RepeatPreviewCell.titleLabel").setText(viewModel.title);
    kit::DatePicker &picker = celllook::outlet(cell.datePicker, "RepeatPreviewCell.datePicker");
    // The picker needs both a date and the flag: a reminderDate with isDateEnabled false leaves it
    // hidden.
    const bool showsDate = viewModel.reminderDate && viewModel.isDateEnabled;
    picker.setHidden(!showsDate);
    // A hidden picker keeps its earlier date.
    if (showsDate)
        picker.setDate(*viewModel.reminderDate);
    celllook::outlet(cell.checkImageView, "RepeatPreviewCell.checkImageView").setHidden(!viewModel.isChecked);
    // The role is set for both kinds of row, because one cell may serve a check box first and a
    // list item later.
    kit::AccessibleView::setRole(&cell, viewModel.isToggle ? QAccessible::CheckBox : QAccessible::ListItem);
    kit::AccessibleView::setChecked(&cell, viewModel.isChecked);
    celllook::outlet(cell.chevronImageView, "RepeatPreviewCell.chevronImageView").setHidden(!viewModel.isChevron);
}
