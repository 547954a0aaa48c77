#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/picker/CircleCell.h"
#include "ui/cells/picker/CircleCellViewModel.h"

struct CircleCellBinding : ICellBinding<CircleCell> {
    CircleCellViewModel viewModel;

    explicit CircleCellBinding(CircleCellViewModel viewModel) : viewModel(std::move(viewModel)) {}
    void bind(CircleCell &cell) const override;
};
