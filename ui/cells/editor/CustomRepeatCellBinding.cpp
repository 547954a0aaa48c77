/*
 * Writes a view model's title, value and separator choice into a CustomRepeatCell.
 */
#include "ui/cells/editor/CustomRepeatCellBinding.h"

#include "platform/kit/application/Screen.h"
#include "ui/cells/common/CellLook.h"

void CustomRepeatCellBinding::bind(CustomRepeatCell &cell) const
{
    celllook::outlet(cell.leftTitleLabel, "CustomRepeatCell.leftTitleLabel").setText(viewModel.title);
    celllook::outlet(cell.rightTitleLabel, "CustomRepeatCell.rightTitleLabel").setText(viewModel.value);
    // Without a separator the line is pushed past the screen's edge.
    const double left = viewModel.showSeparator ? celllook::separatorLeft : kit::Screen::main().bounds().width();
    // Set in both cases, so a reused cell does not keep the inset of the row it showed before.
    cell.setSeparatorInset({0, left, 0, 0});
}
