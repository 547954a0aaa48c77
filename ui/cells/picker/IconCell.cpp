#include "ui/cells/picker/IconCell.h"

#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/NibRegistry.h"
#include "ui/cells/picker/PickerCellSupport.h"

void IconCell::setBounds(const QRectF &bounds)
{
    resize(qMax(0, qRound(bounds.width())), qMax(0, qRound(bounds.height())));
    setNeedsLayout();
    layoutIfNeeded();
}

void IconCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    pickercells::outlet(selectedView, "IconCell.selectedView").setClipsToBounds(true);
    pickercells::outlet(iconImageView, "IconCell.iconImageView").setTintColor(kit::Color::systemGray());
}

void IconCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    // The disc lives in the content view: place it now rather than on the next pass.
    contentView()->layoutIfNeeded();
    kit::View &disc = pickercells::outlet(selectedView, "IconCell.selectedView");
    disc.setCornerRadius(disc.width() / 2.0);
    disc.setClipsToBounds(true);
}

void IconCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("IconCell"), [] {
        auto *cell = new IconCell;
        cell->resize(int(nibSize), int(nibSize));
        kit::View *content = cell->contentView();
        auto *circle = new kit::View;
        auto *selected = new kit::View;
        auto *icon = new kit::ImageView;
        icon->setContentMode(kit::ContentMode::scaleAspectFit);
        for (kit::View *v : {circle, selected, static_cast<kit::View *>(icon)}) {
            v->setTranslatesAutoresizingMaskIntoConstraints(false);
            content->addSubview(v);
        }
        kit::LayoutConstraint::activate({
            circle->leadingAnchor().constraint(content->leadingAnchor()),
            circle->trailingAnchor().constraint(content->trailingAnchor()),
            circle->topAnchor().constraint(content->topAnchor()),
            circle->bottomAnchor().constraint(content->bottomAnchor()),
            selected->leadingAnchor().constraint(content->leadingAnchor()),
            selected->trailingAnchor().constraint(content->trailingAnchor()),
            selected->topAnchor().constraint(content->topAnchor()),
            selected->bottomAnchor().constraint(content->bottomAnchor()),
            icon->centerXAnchor().constraint(content->centerXAnchor()),
            icon->centerYAnchor().constraint(content->centerYAnchor()),
            icon->widthAnchor().constraintEqualToConstant(iconSize),
            icon->heightAnchor().constraintEqualToConstant(iconSize),
        });
        cell->circleView = circle;
        cell->selectedView = selected;
        cell->iconImageView = icon;
        return cell;
    });
}
