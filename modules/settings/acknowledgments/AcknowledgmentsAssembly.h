/*
 * Declares the factory for the "acknowledgments" module. It keeps the tracking and user services
 * it is constructed with, ready for the screens that build makes.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/tracking/IAcknowledgmentsTrackingService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds "acknowledgments", pushed from the settings.
class AcknowledgmentsAssembly final : public IAssembly {
public:
    // Inside the initializers the parameter names hide the fields of the same name, so each
    // std::move takes from the parameter and fills the field.
    AcknowledgmentsAssembly(std::shared_ptr<IAcknowledgmentsTrackingService> acknowledgmentsTrackingService,
                            std::shared_ptr<IUserService> userService)
        : acknowledgmentsTrackingService(std::move(acknowledgmentsTrackingService)), userService(std::move(userService)) {}

    Module module() const override { return Module::registered(QStringLiteral("acknowledgments")); }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    static void registerStoryboard();

    // Shared ownership: both services live at least as long as this assembly.
    std::shared_ptr<IAcknowledgmentsTrackingService> acknowledgmentsTrackingService;
    std::shared_ptr<IUserService> userService;
};
