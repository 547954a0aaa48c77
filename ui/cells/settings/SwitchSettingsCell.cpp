/*
 * Builds and fills a settings row with a switch and passes its flips to the owner. The factory
 * wires the switch's value change to toogle(), which calls the delegate that the binding stored in
 * the cell.
 */
#include "ui/cells/settings/SwitchSettingsCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/settings/SettingsRowLayout.h"

void SwitchSettingsCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    // Has to come before the title is styled; bind() also relies on both outlets being set.
    celllook::requireOutlets("SwitchSettingsCell", {titleLabel, switcher});
    celllook::styleTitle(*titleLabel);
}

void SwitchSettingsCell::toogle()
{
    // The lock fails when no delegate was bound or the owner has gone, and the flip is then not
    // reported.
    if (auto owner = delegate.lock())
        owner->didToggle();
}

void SwitchSettingsCellBinding::bind(SwitchSettingsCell &cell) const
{
    // Replaced on each bind, so a reused row reports to its new owner.
    cell.delegate = delegate;
    cell.titleLabel->setText(viewModel.title);
    cell.switcher->setOn(viewModel.isOn);
    // Without a colour name the switch keeps the on-state colour it has, a reused row's too.
    if (viewModel.tintColor)
        cell.switcher->setOnTintColor(kit::Color::named(*viewModel.tintColor));
}

void SwitchSettingsCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("SwitchSettingsCell"), [] {
        auto *cell = new SwitchSettingsCell;
        auto *title = new kit::Label;
        auto *toggle = new kit::Switch;
        toggle->setFixedSize(51, 31);
        settingscells::layoutRow(*cell, {title, toggle});
        cell->titleLabel = title;
        cell->switcher = toggle;
        toggle->addTarget([cell] { cell->toogle(); }, kit::ControlEvent::valueChanged);
        return cell;
    });
}
