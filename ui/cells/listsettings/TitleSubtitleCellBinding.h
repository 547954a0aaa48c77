#pragma once

#include "ui/binding/ICellBinding.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/listsettings/TitleSubtitleCellDelegate.h"
#include "ui/cells/listsettings/TitleSubtitleCellViewModel.h"

#include <memory>

class TitleSubtitleCellBinding : public ICellBinding<TitleSubtitleCell> {
public:
    explicit TitleSubtitleCellBinding(TitleSubtitleCellViewModel viewModel, std::shared_ptr<TitleSubtitleCellDelegate> delegate = nullptr)
        : viewModel(std::move(viewModel)), delegate(std::move(delegate)) {}

    TitleSubtitleCellViewModel viewModel;
    std::shared_ptr<TitleSubtitleCellDelegate> delegate;

    void bind(TitleSubtitleCell &cell) const override;
};
