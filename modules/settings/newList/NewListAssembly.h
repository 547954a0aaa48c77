/*
 * Holds the services for the new-list screen and builds a fresh screen on each request, under the
 * module name "newList".
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/tracking/INewListTrackingService.h"
#include "store/services/IListService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds "newList".
class NewListAssembly final : public IAssembly {
public:
    NewListAssembly(std::shared_ptr<IListService> listService, std::shared_ptr<INewListTrackingService> newListTrackingService,
                    std::shared_ptr<IUserService> userService)
        : listService(std::move(listService)), newListTrackingService(std::move(newListTrackingService)), userService(std::move(userService)) {}

    Module module() const override { return Module::registered(QStringLiteral("newList")); }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    // Static, so the storyboard can be registered without an assembly; a storyboard that is
    // already registered is left alone.
    static void registerStoryboard();

    // Shared, not copied: each interactor that build makes uses this same list service and the
    // same tracking service.
    std::shared_ptr<IListService> listService;
    std::shared_ptr<INewListTrackingService> newListTrackingService;
    std::shared_ptr<IUserService> userService;
};
