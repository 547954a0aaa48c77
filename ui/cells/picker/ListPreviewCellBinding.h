#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/picker/ListPreviewCell.h"
#include "ui/cells/picker/ListPreviewCellViewModel.h"

struct ListPreviewCellBinding : ICellBinding<ListPreviewCell> {
    ListPreviewCellViewModel viewModel;

    explicit ListPreviewCellBinding(ListPreviewCellViewModel viewModel) : viewModel(std::move(viewModel)) {}
    void bind(ListPreviewCell &cell) const override;
};
