/*
 * Builds and styles a cell with one caption. The factory connects the label, and awakeFromNib
 * checks it before setting the font. Text and colour are left to the binding, which repeats the
 * check through requireOutlets before it writes.
 */
#include "ui/cells/listsettings/ButtonCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/views/NibLayout.h"

void ButtonCell::requireOutlets() const
{
    celllook::requireOutlets("ButtonCell", {titleLabel});
}

void ButtonCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    requireOutlets();
    titleLabel->setFont(celllook::rowFont());
}

void ButtonCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("ButtonCell"), [] {
        auto *cell = new ButtonCell;
        cell->resize(400, 52);
        auto *title = new kit::Label;
        cell->contentView()->addSubview(title);
        niblayout::fill(title, 12, 24, 12, 24);
        cell->titleLabel = title;
        return cell;
    });
}
