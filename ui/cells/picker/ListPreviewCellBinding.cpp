#include "ui/cells/picker/ListPreviewCellBinding.h"

#include "ui/cells/picker/PickerCellSupport.h"
#include "ui/views/UiStyle.h"

void ListPreviewCellBinding::bind(ListPreviewCell &cell) const
{
    kit::ImageView &icon = pickercells::outlet(cell.iconView, "ListPreviewCell.iconView");
    icon.setImage(uistyle::templateImage(viewModel.icon.value_or(QStringLiteral("tag"))));
    // A named colour the table lacks leaves the inherited tint.
    icon.setTintColor(viewModel.color ? pickercells::assetColor(viewModel.color) : kit::Color::systemGray());
    pickercells::outlet(cell.titleLabel, "ListPreviewCell.titleLabel").setText(viewModel.title);
    pickercells::outlet(cell.checkImageView, "ListPreviewCell.checkImageView").setHidden(!viewModel.isChecked);
}
