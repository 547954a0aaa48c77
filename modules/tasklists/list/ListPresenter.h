#pragma once

#include "modules/tasklists/list/IListPresenter.h"
#include "modules/tasklists/list/IListViewController.h"

#include <memory>

// Each operation does nothing once the screen is gone.
class ListPresenter : public IListPresenter {
public:
    explicit ListPresenter(std::weak_ptr<IListViewController> view) : view(std::move(view)) {}

    void presentIllustration() override;
    void presentPrepareOpenNewTask(const ListDTO::PrepareOpenNewTask::Response &response) override;
    void presentReview() override;
    std::shared_ptr<ISwipeActionsViewable> rowActionsView() const override { return view.lock(); }

    std::weak_ptr<IListViewController> view;

protected:
    // The empty-state texts of this kind of list.
    virtual IllustrationViewModel illustrationViewModel() const;
    // Where the editor says it was opened from.
    virtual QString newTaskSource(const ListDTO::PrepareOpenNewTask::Response &response) const;
};
