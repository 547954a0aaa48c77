/*
 * Declares the presenter of the layout panel, whose only state is its link to the view. The row
 * building is static and depends on its arguments alone.
 */
#pragma once

#include "modules/home/homeViewSelection/IHomeViewSelectionPresenter.h"
#include "modules/home/homeViewSelection/IHomeViewSelectionViewController.h"

#include <memory>

class HomeViewSelectionPresenter final : public IHomeViewSelectionPresenter {
public:
    explicit HomeViewSelectionPresenter(std::weak_ptr<IHomeViewSelectionViewController> view) : view(std::move(view)) {}

    void presentViewTypes(const std::vector<HomeViewType> &all, HomeViewType stored) override;
    void presentSelection(const std::vector<HomeViewType> &all, HomeViewType chosen) override;

    // One row per layout, the check on `checked`.
    static std::vector<TitleCheckCellViewModel> makeViewModels(const std::vector<HomeViewType> &all, HomeViewType checked);

    // Weak because the view owns the interactor, which owns this presenter; a shared pointer here
    // would close the circle and none of the three would be freed.
    std::weak_ptr<IHomeViewSelectionViewController> view;
};
