/*
 * Declares the builder of the sort screen. It keeps the services it was given, so one assembly can
 * build several screens; each build makes its own state, interactor and presenter.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/tracking/ISortTrackingService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds "sort", pushed inside the list settings sheet.
class SortAssembly final : public IAssembly {
public:
    // The services are shared with every screen built here and live at least as long as those
    // screens hold them.
    SortAssembly(std::shared_ptr<IListSettingsService> listSettingsService, std::shared_ptr<ISortTrackingService> sortTrackingService,
                 std::shared_ptr<IUserService> userService)
        : listSettingsService(std::move(listSettingsService)), sortTrackingService(std::move(sortTrackingService)), userService(std::move(userService)) {}

    Module module() const override { return Module::registered(QStringLiteral("sort")); }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    // Static, so the storyboard can be registered without an assembly or its services.
    static void registerStoryboard();

    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<ISortTrackingService> sortTrackingService;
    std::shared_ptr<IUserService> userService;
};
