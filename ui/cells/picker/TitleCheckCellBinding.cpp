/*
 * Writes a view model into a choice row, setting the visible mark and the accessible checked state
 * from the same flag so they agree.
 */
#include "ui/cells/picker/TitleCheckCellBinding.h"

#include "platform/kit/views/AccessibleView.h"

#include "ui/cells/common/CellLook.h"

void TitleCheckCellBinding::bind(TitleCheckCell &cell) const
{
    celllook::outlet(cell.titleLabel, "TitleCheckCell.titleLabel").setText(viewModel.title);
    celllook::outlet(cell.checkImageView, "TitleCheckCell.checkImageView").setHidden(!viewModel.isChecked);
    kit::AccessibleView::setChecked(&cell, viewModel.isChecked);
}
