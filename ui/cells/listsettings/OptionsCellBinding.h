#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/listsettings/OptionsCell.h"
#include "ui/cells/listsettings/OptionsCellViewModel.h"

class OptionsCellBinding : public ICellBinding<OptionsCell> {
public:
    explicit OptionsCellBinding(OptionsCellViewModel viewModel) : viewModel(std::move(viewModel)) {}

    OptionsCellViewModel viewModel;

    void bind(OptionsCell &cell) const override;
};
