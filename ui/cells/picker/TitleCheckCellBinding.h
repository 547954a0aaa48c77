/*
 * Carries one row's view model, taken by value and moved in, and applies it to whichever cell
 * bind() is given.
 */
#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/picker/TitleCheckCell.h"
#include "ui/cells/picker/TitleCheckCellViewModel.h"

struct TitleCheckCellBinding : ICellBinding<TitleCheckCell> {
    TitleCheckCellViewModel viewModel;

    explicit TitleCheckCellBinding(TitleCheckCellViewModel viewModel) : viewModel(std::move(viewModel)) {}
    void bind(TitleCheckCell &cell) const override;
};
