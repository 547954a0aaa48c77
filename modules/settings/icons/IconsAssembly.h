#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IIconsTrackingService.h"
#include "store/services/CoreDataService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds "icons", pushed inside the list settings sheet.
class IconsAssembly final : public IAssembly {
public:
    IconsAssembly(std::shared_ptr<IIconsTrackingService> iconsTrackingService, std::shared_ptr<IListSettingsService> listSettingsService,
                   std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<ITransitionHandler> transitionHandler,
                   std::shared_ptr<IUserService> userService)
        : iconsTrackingService(std::move(iconsTrackingService)), listSettingsService(std::move(listSettingsService)),
          localStorage(std::move(localStorage)), transitionHandler(std::move(transitionHandler)), userService(std::move(userService)) {}

    Module module() const override { return Module::registered(QStringLiteral("icons")); }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    static void registerStoryboard();

    std::shared_ptr<IIconsTrackingService> iconsTrackingService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<CoreDataService> localStorage;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;
};
