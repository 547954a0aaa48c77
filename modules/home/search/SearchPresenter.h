/*
 * Leads the row actions to their view. The view is held weakly, so rowActionsView returns null
 * once the screen is gone.
 */
#pragma once

#include "modules/home/search/ISearchPresenter.h"
#include "modules/home/search/ISearchViewController.h"

#include <memory>

class SearchPresenter : public ISearchPresenter {
public:
    explicit SearchPresenter(std::weak_ptr<ISearchViewController> view) : view(std::move(view)) {}

    std::shared_ptr<ISwipeActionsViewable> rowActionsView() const override { return view.lock(); }

    std::weak_ptr<ISearchViewController> view;
};
