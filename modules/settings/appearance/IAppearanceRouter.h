/*
 * Abstract interface for leaving the theme screen towards the layout selection.
 */
#pragma once

#include "modules/common/inputs/HomeViewSelectionViewControllerDelegate.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"

#include <memory>

class IAppearanceRouter {
public:
    virtual ~IAppearanceRouter() = default;
    /* A null transitioning delegate is allowed; the screen passes one on the tablet idiom. */
    virtual void openHomeViewSelection(std::shared_ptr<HomeViewSelectionViewControllerDelegate> delegate,
                                       std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate) = 0;
};
