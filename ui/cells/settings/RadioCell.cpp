/*
 * Builds, styles and fills a shaded radio row. The factory connects the title and check mark,
 * awakeFromNib() checks and styles them, and the binding then sets the text and chosen state.
 */
#include "ui/cells/settings/RadioCell.h"

#include "platform/kit/views/AccessibleView.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/settings/SettingsRowLayout.h"

void RadioCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    // Must precede the styling below, which dereferences both outlets.
    celllook::requireOutlets("RadioCell", {titleLabel, checkImageView});
    setBackgroundColor(kit::Color::secondarySystemFill());
    setClipsToBounds(false);
    setSelectionStyle(SelectionStyle::none);
    setSeparatorInset(celllook::rowSeparatorInset());
    celllook::styleTitle(*titleLabel);
    celllook::showCheckMark(*checkImageView);
}

void RadioCellBinding::bind(RadioCell &cell) const
{
    cell.titleLabel->setText(viewModel.title);
    // Written for both states, so a reused row does not keep the mark of its last choice.
    cell.checkImageView->setHidden(!viewModel.isChecked);
    kit::AccessibleView::setChecked(&cell, viewModel.isChecked);
}

void RadioCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("RadioCell"), [] {
        auto *cell = new RadioCell;
        auto *title = new kit::Label;
        auto *check = settingscells::accessoryImageView();
        // The title goes first because layoutRow() gives the first view the spare width.
        settingscells::layoutRow(*cell, {title, check});
        cell->titleLabel = title;
        cell->checkImageView = check;
        return cell;
    });
}
