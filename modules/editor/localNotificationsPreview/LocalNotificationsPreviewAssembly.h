/*
 * Keeps the services for the reminder picker and builds a fresh sheet on each build call. The list
 * service and tracking service go to the interactor, so sheets from one assembly share them but
 * not their state.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/tracking/ILocalNotificationsPreviewTrackingService.h"
#include "store/services/IListService.h"
#include "store/services/IUserService.h"

// Builds the reminder-time picker ("localNotifications").
class LocalNotificationsPreviewAssembly final : public IAssembly {
public:
    LocalNotificationsPreviewAssembly(std::shared_ptr<IListService> listService,
                                      std::shared_ptr<ILocalNotificationsPreviewTrackingService> localNotificationsPreviewTrackingService,
                                      std::shared_ptr<IUserService> userService)
        : listService(std::move(listService)),
          localNotificationsPreviewTrackingService(std::move(localNotificationsPreviewTrackingService)),
          userService(std::move(userService))
    {
    }
    // The registered module name, which differs from the class name; static, so module_ can be
    // initialized from it.
    static QString moduleName() { return QStringLiteral("localNotifications"); }
    Module module() const override { return module_; }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    // May be null: the interactor checks it before looking up the list's colour.
    std::shared_ptr<IListService> listService;
    std::shared_ptr<ILocalNotificationsPreviewTrackingService> localNotificationsPreviewTrackingService;
    std::shared_ptr<IUserService> userService;

private:
    // Initialized from moduleName() when the assembly is constructed; module() hands out copies.
    Module module_ = Module::registered(moduleName());
};
