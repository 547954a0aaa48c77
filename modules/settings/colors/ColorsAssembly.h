#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IColorsTrackingService.h"
#include "store/services/CoreDataService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds "colors", pushed inside the list settings sheet.
class ColorsAssembly final : public IAssembly {
public:
    ColorsAssembly(std::shared_ptr<IColorsTrackingService> colorsTrackingService, std::shared_ptr<IListSettingsService> listSettingsService,
                   std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<ITransitionHandler> transitionHandler,
                   std::shared_ptr<IUserService> userService)
        : colorsTrackingService(std::move(colorsTrackingService)), listSettingsService(std::move(listSettingsService)),
          localStorage(std::move(localStorage)), transitionHandler(std::move(transitionHandler)), userService(std::move(userService)) {}

    Module module() const override { return Module::registered(QStringLiteral("colors")); }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    static void registerStoryboard();

    std::shared_ptr<IColorsTrackingService> colorsTrackingService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<CoreDataService> localStorage;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;
};
