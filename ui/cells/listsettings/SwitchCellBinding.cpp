#include "ui/cells/listsettings/SwitchCellBinding.h"

void SwitchCellBinding::bind(SwitchCell &cell) const
{
    cell.requireOutlets();
    cell.delegate = delegate;
    cell.titleLabel->setText(viewModel.title);
    cell.switcher->setOn(viewModel.isOn, false);
    if (viewModel.tintColor)
        cell.switcher->setOnTintColor(kit::Color::named(*viewModel.tintColor));
}
