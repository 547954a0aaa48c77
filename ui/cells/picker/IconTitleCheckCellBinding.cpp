#include "ui/cells/picker/IconTitleCheckCellBinding.h"

#include "platform/kit/views/AccessibleView.h"

#include "ui/cells/common/CellLook.h"
#include "ui/views/UiStyle.h"

void IconTitleCheckCellBinding::bind(IconTitleCheckCell &cell) const
{
    kit::ImageView &icon = celllook::outlet(cell.iconView, "IconTitleCheckCell.iconView");
    icon.setImage(uistyle::templateImage(viewModel.icon));
    icon.setTintColor(viewModel.iconTintColor);
    celllook::outlet(cell.titleLabel, "IconTitleCheckCell.titleLabel").setText(viewModel.title);
    celllook::outlet(cell.checkImageView, "IconTitleCheckCell.checkImageView").setHidden(!viewModel.isChecked);
    kit::AccessibleView::setChecked(&cell, viewModel.isChecked);
}
