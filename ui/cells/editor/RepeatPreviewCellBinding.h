/*
 * Keeps a repeat choice together with shared ownership of its delegate. The cell holds the
 * delegate weakly, so something must keep the owner alive for changes to arrive; with a null
 * delegate they are silently dropped.
 */
#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/editor/RepeatPreviewCell.h"
#include "ui/cells/editor/RepeatPreviewCellViewModel.h"

#include <memory>

struct RepeatPreviewCellBinding : ICellBinding<RepeatPreviewCell> {
    std::shared_ptr<RepeatPreviewCellDelegate> delegate;  // may be absent
    RepeatPreviewCellViewModel viewModel;

    RepeatPreviewCellBinding(std::shared_ptr<RepeatPreviewCellDelegate> delegate, RepeatPreviewCellViewModel viewModel)
        : delegate(std::move(delegate)), viewModel(std::move(viewModel)) {}
    void bind(RepeatPreviewCell &cell) const override;
};
