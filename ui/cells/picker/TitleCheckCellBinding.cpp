#include "ui/cells/picker/TitleCheckCellBinding.h"

#include "ui/cells/picker/PickerCellSupport.h"

void TitleCheckCellBinding::bind(TitleCheckCell &cell) const
{
    pickercells::outlet(cell.titleLabel, "TitleCheckCell.titleLabel").setText(viewModel.title);
    pickercells::outlet(cell.checkImageView, "TitleCheckCell.checkImageView").setHidden(!viewModel.isChecked);
}
