/*
 * Checks both labels first, then replaces both texts on each bind.
 */
#include "ui/cells/listsettings/OptionsCellBinding.h"

void OptionsCellBinding::bind(OptionsCell &cell) const
{
    cell.requireOutlets();
    cell.titleLabel->setText(viewModel.title);
    cell.optionsLabel->setText(viewModel.options);
}
