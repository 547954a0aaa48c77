#include "ui/cells/picker/CircleCellBinding.h"

#include "ui/cells/common/CellLook.h"

void CircleCellBinding::bind(CircleCell &cell) const
{
    // Without a colour the swatch keeps what it shows; a name the table lacks gives clear.
    if (viewModel.color)
        cell.contentView()->setBackgroundColor(celllook::assetColor(viewModel.color).value_or(kit::Color::clear()));
    celllook::outlet(cell.checkmarkImageView, "CircleCell.checkmarkImageView").setHidden(!viewModel.isSelected);
}
