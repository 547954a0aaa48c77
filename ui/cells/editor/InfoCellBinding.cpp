/*
 * Writes the view model's text into the label; font and colours are the cell's own.
 */
#include "ui/cells/editor/InfoCellBinding.h"

#include "ui/cells/common/CellLook.h"

void InfoCellBinding::bind(InfoCell &cell) const
{
    celllook::outlet(cell.titleLabel, "InfoCell.titleLabel").setText(viewModel.title);
}
