/*
 * Declares the step between the picker's interactor and its view. It keeps no rows or selection of
 * its own: each call brings the full list and the selected priority, and the rows are built anew
 * from them.
 */
#pragma once

#include "modules/editor/priorityPreview/IPriorityPreviewPresenter.h"
#include "modules/editor/priorityPreview/IPriorityPreviewViewController.h"

#include <memory>

class PriorityPreviewPresenter final : public IPriorityPreviewPresenter {
public:
    explicit PriorityPreviewPresenter(std::weak_ptr<IPriorityPreviewViewController> view) : view(std::move(view)) {}
    void presentLoadData(const std::array<PriorityType, 4> &priorities, PriorityType selected) override;
    void presentSelectPriority(const std::array<PriorityType, 4> &priorities, PriorityType selected) override;
    // One row per priority: the small square in the priority's colour, its title, the check.
    static std::vector<IconTitleCheckCellViewModel> makeCellViewModels(const std::array<PriorityType, 4> &priorities,
                                                                       PriorityType selected);
    // Weak because the view owns the interactor, which owns this presenter.
    std::weak_ptr<IPriorityPreviewViewController> view;
};
