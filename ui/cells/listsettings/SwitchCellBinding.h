#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/listsettings/SwitchCell.h"
#include "ui/cells/listsettings/SwitchCellDelegate.h"
#include "ui/cells/listsettings/SwitchCellViewModel.h"

#include <memory>

class SwitchCellBinding : public ICellBinding<SwitchCell> {
public:
    explicit SwitchCellBinding(SwitchCellViewModel viewModel, std::shared_ptr<SwitchCellDelegate> delegate = nullptr)
        : viewModel(std::move(viewModel)), delegate(std::move(delegate)) {}

    SwitchCellViewModel viewModel;
    std::shared_ptr<SwitchCellDelegate> delegate;

    void bind(SwitchCell &cell) const override;
};
