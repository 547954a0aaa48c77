/*
 * Pairs a button cell with the view model it is to show; the model is held by value, so the
 * binding can outlive its source.
 */
#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/listsettings/ButtonCell.h"
#include "ui/cells/listsettings/ButtonCellViewModel.h"

class ButtonCellBinding : public ICellBinding<ButtonCell> {
public:
    explicit ButtonCellBinding(ButtonCellViewModel viewModel) : viewModel(std::move(viewModel)) {}

    ButtonCellViewModel viewModel;

    void bind(ButtonCell &cell) const override;
};
