/*
 * Pairs a row's view model with CustomRepeatCell; the binding owns its view model, so it can be
 * kept and bound later.
 */
#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/editor/CustomRepeatCell.h"
#include "ui/cells/editor/CustomRepeatCellViewModel.h"

struct CustomRepeatCellBinding : ICellBinding<CustomRepeatCell> {
    CustomRepeatCellViewModel viewModel;

    explicit CustomRepeatCellBinding(CustomRepeatCellViewModel viewModel) : viewModel(std::move(viewModel)) {}
    void bind(CustomRepeatCell &cell) const override;
};
