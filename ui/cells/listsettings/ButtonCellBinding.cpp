/*
 * Writes the caption and picks its colour from the button type, after checking that the label is
 * connected.
 */
#include "ui/cells/listsettings/ButtonCellBinding.h"

void ButtonCellBinding::bind(ButtonCell &cell) const
{
    cell.requireOutlets();
    cell.titleLabel->setText(viewModel.title);
    switch (viewModel.type) {
    case ButtonCellViewModel::ButtonType::remove:
        cell.titleLabel->setTextColor(kit::Color::systemRed());
        break;
    }
}
