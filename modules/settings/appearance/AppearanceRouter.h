/*
 * Lets the theme screen open another module by name, without knowing the classes behind it.
 */
#pragma once

#include "modules/settings/appearance/IAppearanceRouter.h"
#include "shell/core/ITransitionHandler.h"

// Presents the home layout selection.
class AppearanceRouter final : public IAppearanceRouter {
public:
    explicit AppearanceRouter(std::shared_ptr<ITransitionHandler> transitionHandler) : transitionHandler(std::move(transitionHandler)) {}

    void openHomeViewSelection(std::shared_ptr<HomeViewSelectionViewControllerDelegate> delegate,
                               std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate) override;

    // Used without a null check, so a router needs a real handler from the start.
    std::shared_ptr<ITransitionHandler> transitionHandler;
};
