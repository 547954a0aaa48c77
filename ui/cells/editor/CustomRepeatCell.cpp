/*
 * Builds and styles a row with a title on the left and a value on the right. registerNib() stores
 * a builder that creates the labels and connects the outlets; awakeFromNib() then sets fonts and
 * colours and empties both texts, which a binding fills later.
 */
#include "ui/cells/editor/CustomRepeatCell.h"

#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"

void CustomRepeatCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    setClipsToBounds(false);
    setSelectionStyle(SelectionStyle::none);
    // Stops the program with this name if the outlet is empty, so the builder has to connect both
    // labels first.
    kit::Label &left = celllook::outlet(leftTitleLabel, "CustomRepeatCell.leftTitleLabel");
    left.setFont(celllook::rowFont());
    celllook::setTextColor(left);
    left.setText(QString());
    kit::Label &right = celllook::outlet(rightTitleLabel, "CustomRepeatCell.rightTitleLabel");
    right.setFont(celllook::rowFont());
    right.setTextColor(kit::Color::secondaryLabel());
    right.setText(QString());
}

double CustomRepeatCell::fittingHeight(double)
{
    // The width plays no part: the height is 52, or more when either label's font needs it.
    return celllook::fittingRowHeight(rowHeight, {leftTitleLabel.data(), rightTitleLabel.data()});
}

void CustomRepeatCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("CustomRepeatCell"), [] {
        auto *cell = new CustomRepeatCell;
        cell->resize(375, int(rowHeight));
        auto *left = new kit::Label;
        auto *right = new kit::Label;
        right->setTextAlignment(kit::TextAlignment::right);
        kit::View *content = cell->contentView();
        for (kit::Label *label : {left, right}) {
            label->setTranslatesAutoresizingMaskIntoConstraints(false);
            content->addSubview(label);
        }
        // At a content width of 375 the left label starts at 24, the right one ends at 359, and 8
        // points separate them.
        kit::LayoutConstraint::activate({
            left->leadingAnchor().constraint(content->leadingAnchor(), celllook::separatorLeft),
            left->centerYAnchor().constraint(content->centerYAnchor()),
            right->trailingAnchor().constraint(content->trailingAnchor(), -16),
            right->leadingAnchor().constraint(left->trailingAnchor(), 8),
            right->centerYAnchor().constraint(content->centerYAnchor()),
        });
        cell->leftTitleLabel = left;
        cell->rightTitleLabel = right;
        return cell;
    });
}
