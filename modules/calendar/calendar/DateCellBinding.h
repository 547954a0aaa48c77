#pragma once

#include "modules/calendar/calendar/DateCell.h"
#include "modules/calendar/calendar/DateCellViewModel.h"
#include "ui/binding/ICellBinding.h"

// A day cell's binding. The calendar screens fill their cells from the grid's cell state, so
// binding one changes nothing.
struct DateCellBinding : ICellBinding<DateCell> {
    DateCellViewModel viewModel;

    explicit DateCellBinding(DateCellViewModel viewModel = {}) : viewModel(viewModel) {}
    void bind(DateCell &cell) const override { (void)cell; }
};
