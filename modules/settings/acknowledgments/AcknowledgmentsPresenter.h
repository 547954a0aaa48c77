/*
 * Passes the heading and credits on to the screen unchanged, or drops them when the screen is
 * gone.
 */
#pragma once

#include "modules/settings/acknowledgments/IAcknowledgmentsPresenter.h"
#include "modules/settings/acknowledgments/IAcknowledgmentsViewController.h"

#include <memory>

class AcknowledgmentsPresenter final : public IAcknowledgmentsPresenter {
public:
    explicit AcknowledgmentsPresenter(std::weak_ptr<IAcknowledgmentsViewController> view) : view(std::move(view)) {}

    void presentData(const QString &title, const QString &credits) override
    {
        if (auto v = view.lock())
            v->displayData(title, credits);
    }

    /* Weak, because the screen owns the interactor and the interactor owns this presenter; a
       strong pointer would close the circle. */
    std::weak_ptr<IAcknowledgmentsViewController> view;
};
