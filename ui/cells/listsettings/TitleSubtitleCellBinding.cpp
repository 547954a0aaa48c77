#include "ui/cells/listsettings/TitleSubtitleCellBinding.h"

void TitleSubtitleCellBinding::bind(TitleSubtitleCell &cell) const
{
    cell.requireOutlets();
    cell.delegate = delegate;
    cell.titleLabel->setText(viewModel.title);
    cell.subtitleLabel->setText(viewModel.subtitle);
    cell.subtitleLabel->setHidden(viewModel.subtitle.isEmpty());
    cell.button->setTitle(viewModel.buttonTitle);
    cell.button->setHidden(viewModel.buttonTitle.isEmpty());
}
