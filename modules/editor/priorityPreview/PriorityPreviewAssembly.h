/*
 * Declares the factory for the priority picker. It keeps the tracking service, which build shares
 * with the interactor of each screen it makes.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/tracking/IPriorityPreviewTrackingService.h"
#include "store/services/IUserService.h"

// Builds the priority picker ("priorityPreview") from a PriorityPreviewModuleInput.
class PriorityPreviewAssembly final : public IAssembly {
public:
    PriorityPreviewAssembly(std::shared_ptr<IPriorityPreviewTrackingService> priorityPreviewTrackingService,
                            std::shared_ptr<IUserService> userService)
        : priorityPreviewTrackingService(std::move(priorityPreviewTrackingService)), userService(std::move(userService))
    {
    }
    static QString moduleName() { return QStringLiteral("priorityPreview"); }
    Module module() const override { return module_; }
    // The style argument is ignored; build picks the presentation style from the kind of device.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    // May be null, as the interactor checks it before tracking.
    std::shared_ptr<IPriorityPreviewTrackingService> priorityPreviewTrackingService;
    std::shared_ptr<IUserService> userService;

private:
    // Set from moduleName when the assembly is constructed, so module() only returns it.
    Module module_ = Module::registered(moduleName());
};
