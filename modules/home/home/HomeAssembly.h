/*
 * Declares the factory for the home screen, which holds the services that the screen's parts share
 * and passes them on with each build. The services come in through the constructor, while the
 * links may also be set later, as long as this happens before the build.
 */
#pragma once

#include "modules/home/home/HomeModuleLinks.h"
#include "shell/core/IAssembly.h"
#include "shell/core/IStateRestorationService.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IHomeTrackingService.h"
#include "store/services/IListService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"

#include <memory>

// Forward declarations are enough for the shared pointers below; code that calls into these
// classes has to include their headers.
class CoreDataService;
class SearchAssembly;

// Builds the home column ("home") together with the search screen it embeds.
class HomeAssembly : public IAssembly {
public:
    // The links default to an empty set, so that the assembly can be created before the screens it
    // refers to.
    HomeAssembly(std::shared_ptr<IHomeTrackingService> homeTrackingService, std::shared_ptr<IListService> listService,
                 std::shared_ptr<IListSettingsService> listSettingsService, std::shared_ptr<CoreDataService> localStorage,
                 std::shared_ptr<SearchAssembly> searchAssembly,
                 std::shared_ptr<IStateRestorationService> stateRestorationService,
                 std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                 std::shared_ptr<IUserService> userService, HomeModuleLinks links = {});

    Module module() const override { return module_; }
    // Throws "Incorrect module input type for HomeAssembly" for anything but a HomeModuleInput.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    // Always throws, as home has no navigation handler of its own.
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    std::shared_ptr<IHomeTrackingService> homeTrackingService;
    std::shared_ptr<IListService> listService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    // Supplies the view context that the home view works with.
    std::shared_ptr<CoreDataService> localStorage;
    // Builds the embedded search screen; an exception from it also ends the build of home.
    std::shared_ptr<SearchAssembly> searchAssembly;
    std::shared_ptr<IStateRestorationService> stateRestorationService;
    std::shared_ptr<ITasksService> tasksService;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    // Goes to the interactor and also supplies the view type that home starts with.
    std::shared_ptr<IUserService> userService;
    // The inputs of the screens Home opens; the composition sets them.
    HomeModuleLinks links;

private:
    Module module_;
};
