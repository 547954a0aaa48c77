#include "ui/cells/picker/IconTitleCheckCellBinding.h"

#include "ui/cells/picker/PickerCellSupport.h"
#include "ui/views/UiStyle.h"

void IconTitleCheckCellBinding::bind(IconTitleCheckCell &cell) const
{
    kit::ImageView &icon = pickercells::outlet(cell.iconView, "IconTitleCheckCell.iconView");
    icon.setImage(uistyle::templateImage(viewModel.icon));
    icon.setTintColor(viewModel.iconTintColor);
    pickercells::outlet(cell.titleLabel, "IconTitleCheckCell.titleLabel").setText(viewModel.title);
    pickercells::outlet(cell.checkImageView, "IconTitleCheckCell.checkImageView").setHidden(!viewModel.isChecked);
}
