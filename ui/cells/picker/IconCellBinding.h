#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/picker/IconCell.h"
#include "ui/cells/picker/IconCellViewModel.h"

struct IconCellBinding : ICellBinding<IconCell> {
    IconCellViewModel viewModel;

    explicit IconCellBinding(IconCellViewModel viewModel) : viewModel(std::move(viewModel)) {}
    void bind(IconCell &cell) const override;
};
