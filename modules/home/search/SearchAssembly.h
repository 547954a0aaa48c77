/*
 * Declares the factory that turns a set of services into a view controller. The services come in
 * once, through the constructor, and stay as shared members, so they live at least as long as the
 * assembly does. Callers work through IAssembly: module() tells which module this one stands for,
 * and build takes the module input with a presentation style.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "shell/core/tracking/ISearchTrackingService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"

#include <memory>

// A forward declaration is enough here, because the header just passes and stores shared pointers
// to the type; code that calls into the service needs its full definition.
class CoreDataService;

// Builds the search screen ("search"). The home module holds the same value and builds the one
// search screen that is ever shown through it.
class SearchAssembly : public IAssembly {
public:
    SearchAssembly(std::shared_ptr<IListTrackingService> listTrackingService,
                   std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                   std::shared_ptr<CoreDataService> localStorage,
                   std::shared_ptr<ISearchTrackingService> searchTrackingService,
                   std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                   std::shared_ptr<IUserService> userService);

    // Returns a copy, so a caller cannot change the private value.
    Module module() const override { return module_; }
    // Anything but a SearchModuleInput stops the program.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    std::shared_ptr<IListTrackingService> listTrackingService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    std::shared_ptr<CoreDataService> localStorage;
    std::shared_ptr<ISearchTrackingService> searchTrackingService;
    std::shared_ptr<ITasksService> tasksService;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;

private:
    Module module_;
};
