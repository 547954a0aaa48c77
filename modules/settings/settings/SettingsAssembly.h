#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/ISettingsTrackingService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds "settings": the settings screen inside its own navigation controller.
class SettingsAssembly final : public IAssembly {
public:
    SettingsAssembly(std::shared_ptr<ISettingsTrackingService> settingsTrackingService,
                     std::shared_ptr<ITransitionHandler> transitionHandler, std::shared_ptr<IUserService> userService);

    Module module() const override { return Module::registered(QStringLiteral("settings")); }
    // Returns the navigation controller; a wrong input stops the program.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    std::shared_ptr<ISettingsTrackingService> settingsTrackingService;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;
};
