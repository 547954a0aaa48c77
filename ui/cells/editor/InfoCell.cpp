/*
 * Builds, styles and measures a row that holds one wrapping label. The registered factory creates
 * the cell and pins the label inside the margins, awakeFromNib() relies on that outlet to set font
 * and colours, and fittingHeight() uses the same margins to work out the row's height.
 */
#include "ui/cells/editor/InfoCell.h"

#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/editor/EditorCellStyle.h"

#include <cmath>

void InfoCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    contentView()->setBackgroundColor(kit::Color::secondarySystemFill());
    setSelectionStyle(SelectionStyle::none);
    kit::Label &label = celllook::outlet(titleLabel, "InfoCell.titleLabel");
    label.setFont(editorcells::footnoteFont());
    label.setTextColor(kit::Color::secondaryLabel());
    // Zero means no line limit; fittingHeight() counts on the text wrapping instead of being cut.
    label.setNumberOfLines(0);
}

double InfoCell::fittingHeight(double width)
{
    kit::Label &label = celllook::outlet(titleLabel, "InfoCell.titleLabel");
    // This is the width the constraints leave for the text: a row of 375 gives 375 - 2 * 24 = 327.
    // Rounding down avoids measuring with more room than there is, and the minimum of 1 covers
    // rows narrower than their margins.
    const int textWidth = qMax(1, int(std::floor(width - 2 * horizontalMargin)));
    return label.heightForWidth(textWidth) + 2 * verticalMargin;
}

void InfoCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("InfoCell"), [] {
        auto *cell = new InfoCell;
        cell->resize(375, 60);
        auto *label = new kit::Label;
        kit::View *content = cell->contentView();
        content->addSubview(label);
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The trailing and bottom constants are negative because they lead inwards from the
        // content's far edges.
        kit::LayoutConstraint::activate({
            label->leadingAnchor().constraint(content->leadingAnchor(), horizontalMargin),
            label->trailingAnchor().constraint(content->trailingAnchor(), -horizontalMargin),
            label->topAnchor().constraint(content->topAnchor(), verticalMargin),
            label->bottomAnchor().constraint(content->bottomAnchor(), -verticalMargin),
        });
        cell->titleLabel = label;
        return cell;
    });
}
