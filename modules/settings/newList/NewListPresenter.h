/*
 * Passes the outcome of a creation on to the view; if the screen has gone by then, the outcome is
 * dropped.
 */
#pragma once

#include "modules/settings/newList/INewListPresenter.h"
#include "modules/settings/newList/INewListViewController.h"

#include <memory>

class NewListPresenter final : public INewListPresenter {
public:
    explicit NewListPresenter(std::weak_ptr<INewListViewController> view) : view(std::move(view)) {}

    void presentListCreated() override
    {
        if (auto v = view.lock())
            v->displayListCreated();
    }
    void presentCreateFailed(const QString &failure) override
    {
        if (auto v = view.lock())
            v->displayCreateFailed(failure);
    }

    /* Weak because the view owns the interactor, which owns this presenter: a strong pointer would
       close the circle. */
    std::weak_ptr<INewListViewController> view;
};
