/*
 * Builds, styles and fills a settings row with a title, a check mark and a chevron. The factory
 * always creates both accessory images; the binding only shows or hides them, so one kind of cell
 * serves each combination. Loading has to finish before binding, since bind() uses the outlets
 * without checking them.
 */
#include "ui/cells/settings/SettingsCell.h"

#include "platform/kit/views/AccessibleView.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/settings/SettingsRowLayout.h"

void SettingsCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    // Comes before the styling, which dereferences all three outlets.
    celllook::requireOutlets("SettingsCell", {titleLabel, checkImageView, chevronImageView});
    setClipsToBounds(false);
    setSelectionStyle(SelectionStyle::none);
    setSeparatorInset(celllook::rowSeparatorInset());
    celllook::styleTitle(*titleLabel);
    celllook::showCheckMark(*checkImageView);
    celllook::showChevron(*chevronImageView);
}

void SettingsCellBinding::bind(SettingsCell &cell) const
{
    cell.titleLabel->setText(viewModel.title);
    cell.checkImageView->setHidden(!viewModel.isChecked);
    // Only a checked row is known to be a choice.
    kit::AccessibleView::setChecked(&cell, viewModel.isChecked ? std::optional<bool>(true) : std::nullopt);
    // Set on each bind in either direction, so a reused row drops a chevron it no longer needs.
    cell.chevronImageView->setHidden(!viewModel.isChevron);
}

void SettingsCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("SettingsCell"), [] {
        auto *cell = new SettingsCell;
        auto *title = new kit::Label;
        auto *check = settingscells::accessoryImageView();
        auto *chevron = settingscells::accessoryImageView();
        settingscells::layoutRow(*cell, {title, check, chevron});
        cell->titleLabel = title;
        cell->checkImageView = check;
        cell->chevronImageView = chevron;
        return cell;
    });
}
