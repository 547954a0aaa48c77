/*
 * Builds and styles a choice row. The registered factory creates the cell and connects both
 * outlets; awakeFromNib() depends on them to apply the check-mark look. The title's text and the
 * mark's visibility are left to the binding.
 */
#include "ui/cells/picker/TitleCheckCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/picker/CheckMarkRowLayout.h"
#include "ui/cells/common/CellLook.h"

void TitleCheckCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    kit::Label &title = celllook::outlet(titleLabel, "TitleCheckCell.titleLabel");
    kit::ImageView &check = celllook::outlet(checkImageView, "TitleCheckCell.checkImageView");
    CheckMarkRowLayout::style(*this, title, check);
}

double TitleCheckCell::fittingHeight(double)
{
    // The width passed in is ignored; the shared layout works from the title label alone.
    return CheckMarkRowLayout::fittingHeight(titleLabel);
}

void TitleCheckCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("TitleCheckCell"), [] {
        auto *cell = new TitleCheckCell;
        const CheckMarkRowLayout row = CheckMarkRowLayout::build(*cell, false);
        cell->titleLabel = row.title;
        cell->checkImageView = row.check;
        return cell;
    });
}
