#include "ui/cells/settings/SwitchSettingsCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/settings/SettingsRowLayout.h"

void SwitchSettingsCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    celllook::requireOutlets("SwitchSettingsCell", {titleLabel, switcher});
    celllook::styleTitle(*titleLabel);
}

void SwitchSettingsCell::prepareForReuse()
{
    kit::TableViewCell::prepareForReuse();
    // A reused row never keeps the on-state colour of its last use.
    switcher->setOnTintColor(std::nullopt);
}

void SwitchSettingsCell::toogle()
{
    if (auto owner = delegate.lock())
        owner->didToggle();
}

void SwitchSettingsCellBinding::bind(SwitchSettingsCell &cell) const
{
    cell.delegate = delegate;
    cell.titleLabel->setText(viewModel.title);
    cell.switcher->setOn(viewModel.isOn);
    // Without a colour name the switch takes the default on-state colour, also after an
    // earlier bind gave it another.
    cell.switcher->setOnTintColor(viewModel.tintColor ? kit::Color::named(*viewModel.tintColor) : std::nullopt);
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
