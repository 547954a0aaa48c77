/*
 * Keeps the services behind the list picker and passes them on to the interactor of each sheet.
 * One assembly can build several sheets: the services are shared, while state, presenter and
 * interactor are made anew in every build call.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/tracking/IListPreviewTrackingService.h"
#include "store/services/IListService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/IUserService.h"

// Builds the target-list picker ("listPreview") from a ListPreviewModuleInput.
class ListPreviewAssembly final : public IAssembly {
public:
    ListPreviewAssembly(std::shared_ptr<IListService> listService, std::shared_ptr<IListSettingsService> listSettingsService,
                        std::shared_ptr<IListPreviewTrackingService> listPreviewTrackingService,
                        std::shared_ptr<IUserService> userService)
        : listService(std::move(listService)), listSettingsService(std::move(listSettingsService)),
          listPreviewTrackingService(std::move(listPreviewTrackingService)), userService(std::move(userService))
    {
    }
    // Static, so the default initializer of module_ can use it before the constructor body runs.
    static QString moduleName() { return QStringLiteral("listPreview"); }
    Module module() const override { return module_; }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    // Must not be null: the interactor calls it without a check, whereas it tests the settings and
    // tracking services first.
    std::shared_ptr<IListService> listService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<IListPreviewTrackingService> listPreviewTrackingService;
    std::shared_ptr<IUserService> userService;

private:
    // Set once per assembly from moduleName(); module() returns a copy.
    Module module_ = Module::registered(moduleName());
};
