#include "ui/cells/picker/IconTitleCheckCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/picker/CheckMarkRowLayout.h"
#include "ui/cells/common/CellLook.h"

void IconTitleCheckCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    celllook::outlet(iconView, "IconTitleCheckCell.iconView");
    kit::Label &title = celllook::outlet(titleLabel, "IconTitleCheckCell.titleLabel");
    kit::ImageView &check = celllook::outlet(checkImageView, "IconTitleCheckCell.checkImageView");
    CheckMarkRowLayout::style(*this, title, check);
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
