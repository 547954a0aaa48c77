#include "ui/cells/editor/CustomRepeatCellBinding.h"

#include "platform/kit/Screen.h"
#include "ui/cells/editor/EditorCellStyle.h"

void CustomRepeatCellBinding::bind(CustomRepeatCell &cell) const
{
    editorcells::outlet(cell.leftTitleLabel, "CustomRepeatCell.leftTitleLabel").setText(viewModel.title);
    editorcells::outlet(cell.rightTitleLabel, "CustomRepeatCell.rightTitleLabel").setText(viewModel.value);
    // Without a separator the line is pushed past the screen's edge.
    const double left = viewModel.showSeparator ? editorcells::separatorLeft : kit::Screen::main().bounds().width();
    cell.setSeparatorInset({0, left, 0, 0});
}
