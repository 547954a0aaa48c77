/*
 * Builds the add-list tile of the grid. The factory centres a plus image in the content view and
 * stores it in the outlet; awakeFromNib() then relies on that outlet to set image and tint, and
 * adds the corners, colour and shadow. The look is fixed here, as the tile's binding changes
 * nothing.
 */
#include "ui/cells/home/AddListGridCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/home/HomeCellLook.h"
#include "ui/cells/home/HomeCornerRadius.h"
#include "ui/views/UiStyle.h"

void AddListGridCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    // Comes first because the lines below use the outlet without a check of their own.
    celllook::requireOutlets("AddListGridCell", {plusImageView});
    contentView()->setCornerRadius(homeCornerRadius);
    contentView()->setBackgroundColor(celllook::assetColor(QStringLiteral("greenGrass")));
    // A template image is drawn in the tint colour, so the white plus depends on the tint set
    // next.
    plusImageView->setImage(uistyle::templateImage(QStringLiteral("plus")));
    plusImageView->setTintColor(kit::Color::whiteColor());
    // The shadow belongs to the cell, while the rounded corners and the colour belong to the
    // content view inside it.
    homecells::applyTileShadow(*this);
}

void AddListGridCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("AddListGridCell"), [] {
        auto *cell = new AddListGridCell;
        cell->resize(160, 120);
        auto *plus = new kit::ImageView;
        plus->setContentMode(kit::ContentMode::scaleAspectFit);
        // Left on, the constraints made from the view's frame could conflict with the four set
        // below.
        plus->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::View *content = cell->contentView();
        content->addSubview(plus);
        // Two constraints centre the plus and two fix its size: in a content view of 160 by 120 it
        // spans 64 to 96 across and 44 to 76 down.
        kit::LayoutConstraint::activate({plus->centerXAnchor().constraint(content->centerXAnchor()),
                                         plus->centerYAnchor().constraint(content->centerYAnchor()),
                                         plus->widthAnchor().constraintEqualToConstant(32),
                                         plus->heightAnchor().constraintEqualToConstant(32)});
        cell->plusImageView = plus;
        return cell;
    });
}
