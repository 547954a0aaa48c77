#include "ui/cells/picker/CheckMarkRowLayout.h"

#include "platform/kit/views/LayoutConstraint.h"
#include "ui/cells/common/CellLook.h"

CheckMarkRowLayout CheckMarkRowLayout::build(kit::TableViewCell &cell, bool withIcon)
{
    cell.resize(375, int(rowHeight));
    kit::View *content = cell.contentView();
    CheckMarkRowLayout row;
    row.title = new kit::Label;
    row.check = new kit::ImageView;
    row.check->setContentMode(kit::ContentMode::scaleAspectFit);
    std::vector<kit::LayoutConstraintPtr> constraints;
    double titleLeading = 24;
    kit::LayoutAnchor titleAnchor = content->leadingAnchor();
    if (withIcon) {
        row.icon = new kit::ImageView;
        row.icon->setContentMode(kit::ContentMode::scaleAspectFit);
        row.icon->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(row.icon);
        constraints.insert(constraints.end(), {
            row.icon->leadingAnchor().constraint(content->leadingAnchor(), 24),
            row.icon->centerYAnchor().constraint(content->centerYAnchor()),
            row.icon->widthAnchor().constraintEqualToConstant(iconSize),
            row.icon->heightAnchor().constraintEqualToConstant(iconSize),
        });
        titleAnchor = row.icon->trailingAnchor();
        titleLeading = 12;
    }
    for (kit::View *v : {static_cast<kit::View *>(row.title), static_cast<kit::View *>(row.check)}) {
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(v);
    }
    constraints.insert(constraints.end(), {
        row.check->trailingAnchor().constraint(content->trailingAnchor(), -16),
        row.check->centerYAnchor().constraint(content->centerYAnchor()),
        row.check->widthAnchor().constraintEqualToConstant(checkSize),
        row.check->heightAnchor().constraintEqualToConstant(checkSize),
        row.title->leadingAnchor().constraint(titleAnchor, titleLeading),
        row.title->trailingAnchor().constraint(row.check->leadingAnchor(), -8),
        row.title->centerYAnchor().constraint(content->centerYAnchor()),
    });
    kit::LayoutConstraint::activate(constraints);
    return row;
}

void CheckMarkRowLayout::style(kit::TableViewCell &cell, kit::Label &titleLabel, kit::ImageView &checkImageView)
{
    cell.setClipsToBounds(false);
    cell.setSelectionStyle(kit::TableViewCell::SelectionStyle::none);
    cell.setSeparatorInset(celllook::rowSeparatorInset());
    celllook::styleTitle(titleLabel);
    celllook::showCheckMark(checkImageView);
}

double CheckMarkRowLayout::fittingHeight(const kit::Label *title)
{
    return celllook::fittingRowHeight(rowHeight, {title});
}
