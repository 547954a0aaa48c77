/*
 * Declares the factory for the layout panel. It keeps the tracking and user services and hands
 * them to the interactor of each panel it builds, so one assembly can build several.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/tracking/IHomeViewSelectionTrackingService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds "homeViewSelection", the rows-or-grid panel.
class HomeViewSelectionAssembly final : public IAssembly {
public:
    // Inside the initialisers the names mean the parameters, which hide the members of the same
    // name, so each pointer is moved from the parameter.
    HomeViewSelectionAssembly(std::shared_ptr<IHomeViewSelectionTrackingService> homeViewSelectionTrackingService,
                              std::shared_ptr<IUserService> userService)
        : homeViewSelectionTrackingService(std::move(homeViewSelectionTrackingService)), userService(std::move(userService)) {}

    Module module() const override { return Module::registered(QStringLiteral("homeViewSelection")); }
    // `input` has to be a HomeViewSelectionModuleInput.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    // The storyboard "HomeViewSelection" (registered once).
    static void registerStoryboard();

    std::shared_ptr<IHomeViewSelectionTrackingService> homeViewSelectionTrackingService;
    std::shared_ptr<IUserService> userService;
};
