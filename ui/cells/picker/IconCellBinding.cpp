#include "ui/cells/picker/IconCellBinding.h"

#include "platform/kit/views/AccessibleView.h"

#include "ui/cells/common/CellLook.h"
#include "ui/packs/IconsFeather.h"

void IconCellBinding::bind(IconCell &cell) const
{
    kit::ImageView &icon = celllook::outlet(cell.iconImageView, "IconCell.iconImageView");
    kit::View &disc = celllook::outlet(cell.selectedView, "IconCell.selectedView");
    const QString name = viewModel.icon.value_or(QStringLiteral("tag"));
    setIcon(icon, name);
    // The pack's picture names are plain words ("shopping-cart"); read out as such.
    cell.setAccessibleName(QString(name).replace(QLatin1Char('-'), QLatin1Char(' ')));
    kit::AccessibleView::setChecked(&cell, viewModel.isSelected);
    if (viewModel.isSelected && viewModel.selectedColor) {
        const std::optional<kit::Color> color = celllook::assetColor(viewModel.selectedColor);
        icon.setTintColor(color);
        disc.setBackgroundColor(color.value_or(kit::Color::clear()));
        disc.setHidden(false);
    } else {
        icon.setTintColor(kit::Color::systemGray());
        disc.setHidden(true);
    }
}
