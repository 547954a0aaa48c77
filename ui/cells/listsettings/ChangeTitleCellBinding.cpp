#include "ui/cells/listsettings/ChangeTitleCellBinding.h"

void ChangeTitleCellBinding::bind(ChangeTitleCell &cell) const
{
    cell.requireOutlets();
    cell.delegate = delegate;
    cell.titleLabel->setText(viewModel.title);
    // Code-set text goes around the field's delegate, so the owner hears of user edits only.
    cell.textField->setText(viewModel.text);
}
