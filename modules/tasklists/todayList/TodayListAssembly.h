/*
 * Declares the factory that the shell uses to make the Today screen and to turn its deeplinks into
 * transitions. The assembly keeps shared ownership of the services and passes copies of the
 * pointers to each screen it builds, so one assembly can build several screens that work on the
 * same services.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/IStateRestorationService.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"

#include <memory>

class CoreDataService;

// Builds the Today screen ("todayList") with its interactor, presenter and router.
class TodayListAssembly final : public IAssembly {
public:
    TodayListAssembly(std::shared_ptr<IListSettingsService> listSettingsService,
                      std::shared_ptr<IListTrackingService> listTrackingService,
                      std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                      std::shared_ptr<CoreDataService> localStorage,
                      std::shared_ptr<IStateRestorationService> stateRestorationService,
                      std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                      std::shared_ptr<IUserService> userService);

    Module module() const override { return module_; }
    // Stops the program for an input that is not a TodayListModuleInput.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input,
                                               ModulePresentationStyle style) override;
    // Returns a new handler on each call; it shares nothing with the screens that build makes.
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<IListTrackingService> listTrackingService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    // Used for its view context, which build gives to the screen; the interactor does not receive
    // it.
    std::shared_ptr<CoreDataService> localStorage;
    std::shared_ptr<IStateRestorationService> stateRestorationService;
    std::shared_ptr<ITasksService> tasksService;
    // Goes to the router, whereas most of the other services go to the interactor.
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;

private:
    // The same name that TodayListNavigationHandler puts into its Show step and that the
    // interactor saves for state restoration, so the three have to change together.
    Module module_ = Module::registered(QStringLiteral("todayList"));
};
