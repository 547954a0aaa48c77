#include "ui/cells/picker/IconCell.h"

#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/picker/RoundView.h"

void IconCell::setBounds(const QRectF &bounds)
{
    resize(qMax(0, qRound(bounds.width())), qMax(0, qRound(bounds.height())));
    setNeedsLayout();
    layoutIfNeeded();
}

void IconCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    celllook::outlet(selectedView, "IconCell.selectedView").setClipsToBounds(true);
    celllook::outlet(iconImageView, "IconCell.iconImageView").setTintColor(kit::Color::systemGray());
}

void IconCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    // The disc lives in the content view: place it now rather than on the next pass.
    contentView()->layoutIfNeeded();
    kit::View &disc = celllook::outlet(selectedView, "IconCell.selectedView");
    disc.setCornerRadius(disc.width() / 2.0);
    disc.setClipsToBounds(true);
}

void IconCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("IconCell"), [] {
        auto *cell = new IconCell;
        cell->resize(int(nibSize), int(nibSize));
        kit::View *content = cell->contentView();
        // The chosen icon sits in a ring of its colour: the disc with a background-coloured circle inside.
        auto *selected = new RoundView;
        selected->setContentInset(ringWidth);
        auto *circle = new RoundView;
        circle->setBackgroundColor(kit::Color::systemBackground());
        auto *icon = new kit::ImageView;
        icon->setContentMode(kit::ContentMode::scaleAspectFit);
        for (kit::View *v : {static_cast<kit::View *>(selected), static_cast<kit::View *>(icon)}) {
            v->setTranslatesAutoresizingMaskIntoConstraints(false);
            content->addSubview(v);
        }
        content->sendSubviewToBack(selected);
        selected->addSubview(circle);
        kit::LayoutConstraint::activate({
            selected->leadingAnchor().constraint(content->leadingAnchor()),
            selected->trailingAnchor().constraint(content->trailingAnchor()),
            selected->topAnchor().constraint(content->topAnchor()),
            selected->bottomAnchor().constraint(content->bottomAnchor()),
            icon->centerXAnchor().constraint(content->centerXAnchor()),
            icon->centerYAnchor().constraint(content->centerYAnchor()),
            icon->widthAnchor().constraintEqualToConstant(iconSize),
            icon->heightAnchor().constraintEqualToConstant(iconSize),
        });
        cell->selectedView = selected;
        cell->circleView = circle;
        cell->iconImageView = icon;
        return cell;
    });
}
