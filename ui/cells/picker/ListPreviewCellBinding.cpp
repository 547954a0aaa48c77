#include "ui/cells/picker/ListPreviewCellBinding.h"

#include "platform/kit/views/AccessibleView.h"

#include "ui/cells/common/CellLook.h"
#include "ui/views/ListTint.h"
#include "ui/views/UiStyle.h"

void ListPreviewCellBinding::bind(ListPreviewCell &cell) const
{
    kit::ImageView &icon = celllook::outlet(cell.iconView, "ListPreviewCell.iconView");
    icon.setImage(uistyle::templateImage(viewModel.icon.value_or(QStringLiteral("tag"))));
    // A named colour the table lacks leaves the inherited tint.
    icon.setTintColor(uistyle::listTint(viewModel.color));
    celllook::outlet(cell.titleLabel, "ListPreviewCell.titleLabel").setText(viewModel.title);
    celllook::outlet(cell.checkImageView, "ListPreviewCell.checkImageView").setHidden(!viewModel.isChecked);
    kit::AccessibleView::setChecked(&cell, viewModel.isChecked);
}
