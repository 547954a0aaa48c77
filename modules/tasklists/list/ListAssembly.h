/*
 * Declares the builder of list screens, which keeps the services and hands them to what it builds.
 * The public constructor makes it the assembly for the module "list". A subclass uses the
 * protected one to stand for another module, then overrides build to create its own view
 * controller, state and presenter, and finishes with wire.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/IStateRestorationService.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "store/services/IListService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"

#include <memory>

// Forward declarations are enough, since this header uses these types just through shared_ptr; the
// source file includes the full definitions.
class CoreDataService;
class ListViewController;
struct ListState;

// Builds the screen of one user list ("list").
class ListAssembly : public IAssembly {
public:
    ListAssembly(std::shared_ptr<IListService> listService, std::shared_ptr<IListSettingsService> listSettingsService,
                 std::shared_ptr<IListTrackingService> listTrackingService,
                 std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                 std::shared_ptr<CoreDataService> localStorage,
                 std::shared_ptr<IStateRestorationService> stateRestorationService,
                 std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                 std::shared_ptr<IUserService> userService);

    // Fixed at construction, so one assembly answers for one module.
    Module module() const override { return module_; }
    // Expects a ListModuleInput; null or another kind of input is fatal. The style argument is not
    // used.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    // Interactors built here receive copies of these pointers, so a service can outlive the
    // assembly. The Inbox's build also reads them to make its own interactor.
    std::shared_ptr<IListService> listService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<IListTrackingService> listTrackingService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    // Not passed to the interactor: wire takes the screen's view context from its persistent
    // container, and so needs it to be non-null.
    std::shared_ptr<CoreDataService> localStorage;
    std::shared_ptr<IStateRestorationService> stateRestorationService;
    std::shared_ptr<ITasksService> tasksService;
    // Goes to the router that wire creates, not to the interactor.
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;

protected:
    // For subclasses: the module given here is what module() returns.
    ListAssembly(Module module, std::shared_ptr<IListService> listService,
                 std::shared_ptr<IListSettingsService> listSettingsService,
                 std::shared_ptr<IListTrackingService> listTrackingService,
                 std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                 std::shared_ptr<CoreDataService> localStorage,
                 std::shared_ptr<IStateRestorationService> stateRestorationService,
                 std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                 std::shared_ptr<IUserService> userService);
    // The steps every list screen shares once its view controller, state and presenter exist.
    void wire(const std::shared_ptr<ListViewController> &screen, const std::shared_ptr<ListState> &state,
              const std::shared_ptr<class IListPresenter> &presenter);

private:
    Module module_;
};
