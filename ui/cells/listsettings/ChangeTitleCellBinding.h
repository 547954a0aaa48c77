/*
 * Carries a name cell's content together with the owner that is to hear of its edits.
 */
#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/listsettings/ChangeTitleCell.h"
#include "ui/cells/listsettings/ChangeTitleCellDelegate.h"
#include "ui/cells/listsettings/ChangeTitleCellViewModel.h"

#include <memory>

class ChangeTitleCellBinding : public ICellBinding<ChangeTitleCell> {
public:
    explicit ChangeTitleCellBinding(ChangeTitleCellViewModel viewModel, std::shared_ptr<ChangeTitleCellDelegate> delegate = nullptr)
        : viewModel(std::move(viewModel)), delegate(std::move(delegate)) {}

    ChangeTitleCellViewModel viewModel;
    /* May be null, and then the cell reports to nobody. The cell keeps only a weak reference, so
       something else must hold the owner once this binding is gone. */
    std::shared_ptr<ChangeTitleCellDelegate> delegate;

    void bind(ChangeTitleCell &cell) const override;
};
