#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IListSettingsTrackingService.h"
#include "store/services/CoreDataService.h"
#include "store/services/IListService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds "listSettings": the sheet inside its own navigation controller.
class ListSettingsAssembly final : public IAssembly {
public:
    ListSettingsAssembly(std::shared_ptr<IListService> listService, std::shared_ptr<IListSettingsService> listSettingsService,
                         std::shared_ptr<IListSettingsTrackingService> listSettingsTrackingService,
                         std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<ITransitionHandler> transitionHandler,
                         std::shared_ptr<IUserService> userService)
        : listService(std::move(listService)), listSettingsService(std::move(listSettingsService)),
          listSettingsTrackingService(std::move(listSettingsTrackingService)), localStorage(std::move(localStorage)),
          transitionHandler(std::move(transitionHandler)), userService(std::move(userService)) {}

    Module module() const override { return Module::registered(QStringLiteral("listSettings")); }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    static void registerStoryboard();

    std::shared_ptr<IListService> listService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<IListSettingsTrackingService> listSettingsTrackingService;
    std::shared_ptr<CoreDataService> localStorage;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;
};
