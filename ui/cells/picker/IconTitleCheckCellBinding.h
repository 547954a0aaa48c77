#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/picker/IconTitleCheckCell.h"
#include "ui/cells/picker/IconTitleCheckCellViewModel.h"

struct IconTitleCheckCellBinding : ICellBinding<IconTitleCheckCell> {
    IconTitleCheckCellViewModel viewModel;

    explicit IconTitleCheckCellBinding(IconTitleCheckCellViewModel viewModel) : viewModel(std::move(viewModel)) {}
    void bind(IconTitleCheckCell &cell) const override;
};
