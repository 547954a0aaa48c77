/*
 * Builds and styles a row with a caption and its current option. The factory puts both labels into
 * a horizontal stack and connects them, then awakeFromNib checks them and sets fonts and colours.
 * The texts come later from the binding.
 */
#include "ui/cells/listsettings/OptionsCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "ui/cells/common/CellLook.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

void OptionsCell::requireOutlets() const
{
    celllook::requireOutlets("OptionsCell", {titleLabel, optionsLabel});
}

void OptionsCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    requireOutlets();
    titleLabel->setFont(celllook::rowFont());
    titleLabel->setTextColor(uistyle::asset(QStringLiteral("textColor")));
    optionsLabel->setFont(celllook::rowFont());
    optionsLabel->setTextColor(kit::Color::secondaryLabel());
}

void OptionsCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("OptionsCell"), [] {
        auto *cell = new OptionsCell;
        cell->resize(400, 52);
        auto *title = new kit::Label;
        auto *options = new kit::Label;
        // Right alignment keeps the option text against the trailing side of its label when the
        // label is wider than the text.
        options->setTextAlignment(kit::TextAlignment::right);
        auto *row = new kit::StackView({title, options});
        row->setAlignment(kit::StackView::Alignment::center);
        row->setSpacing(12);
        niblayout::host(cell->contentView(), row, 12, 24, 12, 24);
        cell->titleLabel = title;
        cell->optionsLabel = options;
        return cell;
    });
}
