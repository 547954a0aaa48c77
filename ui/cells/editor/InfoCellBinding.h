/*
 * Holds the text of an explanation row by value, so bind() does not depend on the caller's view
 * model staying alive.
 */
#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/editor/InfoCell.h"
#include "ui/cells/editor/InfoCellViewModel.h"

struct InfoCellBinding : ICellBinding<InfoCell> {
    InfoCellViewModel viewModel;

    explicit InfoCellBinding(InfoCellViewModel viewModel) : viewModel(std::move(viewModel)) {}
    void bind(InfoCell &cell) const override;
};
