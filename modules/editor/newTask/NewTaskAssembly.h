/*
 * Declares the factory for the task editor. It keeps the shared services and passes them to each
 * editor it builds, so one assembly can build several editors, each with its own state.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/INewTaskTrackingService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds the task editor ("newTask") from a NewTaskModuleInput.
class NewTaskAssembly final : public IAssembly {
public:
    NewTaskAssembly(std::shared_ptr<IListSettingsService> listSettingsService,
                    std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                    std::shared_ptr<INewTaskTrackingService> newTaskTrackingService,
                    std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                    std::shared_ptr<IUserService> userService);

    // Static, so the name can be had without an instance and can also feed the initialiser of
    // module_.
    static QString moduleName() { return QStringLiteral("newTask"); }

    Module module() const override { return module_; }
    // Ends in a fatal error unless the input is a NewTaskModuleInput.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    // Throws instead of returning a handler.
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    // Shared ownership: an editor built here keeps the services it was given even if the assembly
    // goes first.
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    std::shared_ptr<INewTaskTrackingService> newTaskTrackingService;
    std::shared_ptr<ITasksService> tasksService;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;

private:
    // Registered under moduleName() when the assembly is constructed, and the same value is
    // returned by module() from then on.
    Module module_ = Module::registered(moduleName());
};
