#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IRepeatPreviewTrackingService.h"
#include "store/services/IUserService.h"

// Builds the repeat preset picker ("repeatPreview"): the screen inside a navigation
// controller of its own, so that the custom rule editor can be pushed in the same sheet.
class RepeatPreviewAssembly final : public IAssembly {
public:
    RepeatPreviewAssembly(std::shared_ptr<IRepeatPreviewTrackingService> repeatPreviewTrackingService,
                          std::shared_ptr<ITransitionHandler> transitionHandler, std::shared_ptr<IUserService> userService)
        : repeatPreviewTrackingService(std::move(repeatPreviewTrackingService)),
          transitionHandler(std::move(transitionHandler)), userService(std::move(userService))
    {
    }
    static QString moduleName() { return QStringLiteral("repeatPreview"); }
    Module module() const override { return module_; }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    std::shared_ptr<IRepeatPreviewTrackingService> repeatPreviewTrackingService;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;

private:
    Module module_ = Module::registered(moduleName());
};
