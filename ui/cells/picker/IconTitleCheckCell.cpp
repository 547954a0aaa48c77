#include "ui/cells/picker/IconTitleCheckCell.h"

#include "platform/kit/NibRegistry.h"
#include "ui/cells/picker/CheckMarkRowLayout.h"
#include "ui/cells/picker/PickerCellSupport.h"

void IconTitleCheckCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    pickercells::outlet(iconView, "IconTitleCheckCell.iconView");
    kit::Label &title = pickercells::outlet(titleLabel, "IconTitleCheckCell.titleLabel");
    kit::ImageView &check = pickercells::outlet(checkImageView, "IconTitleCheckCell.checkImageView");
    pickercells::styleCheckMarkRow(*this, title, check);
}

double IconTitleCheckCell::fittingHeight(double)
{
    return CheckMarkRowLayout::fittingHeight(titleLabel);
}

void IconTitleCheckCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("IconTitleCheckCell"), [] {
        auto *cell = new IconTitleCheckCell;
        const CheckMarkRowLayout row = CheckMarkRowLayout::build(*cell, true);
        cell->iconView = row.icon;
        cell->titleLabel = row.title;
        cell->checkImageView = row.check;
        return cell;
    });
}
