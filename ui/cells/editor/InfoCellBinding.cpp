#include "ui/cells/editor/InfoCellBinding.h"

#include "ui/cells/editor/EditorCellStyle.h"

void InfoCellBinding::bind(InfoCell &cell) const
{
    editorcells::outlet(cell.titleLabel, "InfoCell.titleLabel").setText(viewModel.title);
}
