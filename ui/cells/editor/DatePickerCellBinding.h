#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/editor/DatePickerCell.h"
#include "ui/cells/editor/DatePickerCellViewModel.h"

#include <memory>

// The binding keeps the delegate alive while it lives; the cell only points at it.
struct DatePickerCellBinding : ICellBinding<DatePickerCell> {
    std::shared_ptr<DatePickerCellDelegate> delegate;
    DatePickerCellViewModel viewModel;

    DatePickerCellBinding(std::shared_ptr<DatePickerCellDelegate> delegate, DatePickerCellViewModel viewModel)
        : delegate(std::move(delegate)), viewModel(viewModel) {}
    void bind(DatePickerCell &cell) const override;
};
