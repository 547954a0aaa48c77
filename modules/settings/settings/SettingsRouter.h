/*
 * Declares the router of the settings screen. Its one piece of state is the transition handler,
 * which both methods use unchecked, so it must be non-null.
 */
#pragma once

#include "modules/settings/settings/ISettingsRouter.h"
#include "shell/core/ITransitionHandler.h"

// Pushes the theme and acknowledgments screens onto the settings stack.
class SettingsRouter final : public ISettingsRouter {
public:
    explicit SettingsRouter(std::shared_ptr<ITransitionHandler> transitionHandler) : transitionHandler(std::move(transitionHandler)) {}

    void openAcknowledgments() override;
    void openAppearance(std::shared_ptr<AppearanceViewControllerDelegate> delegate) override;

    std::shared_ptr<ITransitionHandler> transitionHandler;
};
