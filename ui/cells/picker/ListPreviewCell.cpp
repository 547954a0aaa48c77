#include "ui/cells/picker/ListPreviewCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/picker/CheckMarkRowLayout.h"
#include "ui/cells/common/CellLook.h"

void ListPreviewCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    celllook::outlet(iconView, "ListPreviewCell.iconView");
    kit::Label &title = celllook::outlet(titleLabel, "ListPreviewCell.titleLabel");
    kit::ImageView &check = celllook::outlet(checkImageView, "ListPreviewCell.checkImageView");
    CheckMarkRowLayout::style(*this, title, check);
}

double ListPreviewCell::fittingHeight(double)
{
    return CheckMarkRowLayout::fittingHeight(titleLabel);
}

void ListPreviewCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("ListPreviewCell"), [] {
        auto *cell = new ListPreviewCell;
        const CheckMarkRowLayout row = CheckMarkRowLayout::build(*cell, true);
        cell->iconView = row.icon;
        cell->titleLabel = row.title;
        cell->checkImageView = row.check;
        return cell;
    });
}
