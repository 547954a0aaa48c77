/*
 * Keeps a picker row's content together with shared ownership of its delegate. The cell holds the
 * delegate weakly, so choices are reported only while this binding or another owner keeps it
 * alive.
 */
#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/editor/PickerCell.h"
#include "ui/cells/editor/PickerCellViewModel.h"

#include <memory>

struct PickerCellBinding : ICellBinding<PickerCell> {
    PickerCellViewModel viewModel;
    std::shared_ptr<PickerCellDelegate> delegate;

    PickerCellBinding(PickerCellViewModel viewModel, std::shared_ptr<PickerCellDelegate> delegate)
        : viewModel(std::move(viewModel)), delegate(std::move(delegate)) {}
    void bind(PickerCell &cell) const override;
};
