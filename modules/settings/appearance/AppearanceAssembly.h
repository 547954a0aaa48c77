/*
 * Declares the factory for the "appearance" module and holds the services its screens share. build
 * hands the tracking and user services to a new interactor and the transition handler to a new
 * router, so screens built by one assembly work with the same instances.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IAppearanceTrackingService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds "appearance", the theme screen pushed from the settings.
class AppearanceAssembly final : public IAssembly {
public:
    AppearanceAssembly(std::shared_ptr<IAppearanceTrackingService> appearanceTrackingService,
                       std::shared_ptr<ITransitionHandler> transitionHandler, std::shared_ptr<IUserService> userService);

    // The name under which the module is looked up; it has to match the one used to open the
    // screen.
    Module module() const override { return Module::registered(QStringLiteral("appearance")); }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    // The storyboard "Appearance" (registered once).
    static void registerStoryboard();

    std::shared_ptr<IAppearanceTrackingService> appearanceTrackingService;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;
};
