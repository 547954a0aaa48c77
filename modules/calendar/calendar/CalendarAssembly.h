/*
 * Keeps the services that the calendar screen needs and passes them on whenever one is built. The
 * assembly can build more than once: each call makes a new screen with its own state, presenter,
 * interactor and router around the same services. Nothing here checks the pointers, so the caller
 * must supply valid ones.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/Module.h"
#include "shell/core/tracking/ICalendarTrackingService.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "store/services/CoreDataService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds the calendar screen ("calendar") from a CalendarModuleInput.
class CalendarAssembly final : public IAssembly {
public:
    // Parameters and members share their names: inside each initialiser's parentheses the name
    // means the parameter, which is moved from and must not be used afterwards. userService may be
    // left out and is then null, so code that reads it has to check.
    CalendarAssembly(std::shared_ptr<ICalendarTrackingService> calendarTrackingService,
                     std::shared_ptr<IListTrackingService> listTrackingService,
                     std::shared_ptr<ILocalNotificationsService> localNotificationsService, std::shared_ptr<CoreDataService> localStorage,
                     std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                     std::shared_ptr<IUserService> userService = nullptr, Module module = Module::registered(QStringLiteral("calendar")))
        : calendarTrackingService(std::move(calendarTrackingService)), listTrackingService(std::move(listTrackingService)),
          localNotificationsService(std::move(localNotificationsService)), localStorage(std::move(localStorage)),
          tasksService(std::move(tasksService)), transitionHandler(std::move(transitionHandler)), userService(std::move(userService)),
          module_(std::move(module))
    {
    }

    Module module() const override { return module_; }
    // Accepts only a CalendarModuleInput; other input is a fatal error, not a null result.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    std::shared_ptr<ICalendarTrackingService> calendarTrackingService;
    std::shared_ptr<IListTrackingService> listTrackingService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    // Must not be null: build goes through it to reach the view context.
    std::shared_ptr<CoreDataService> localStorage;
    std::shared_ptr<ITasksService> tasksService;
    // Handed to the new router in each build.
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;

private:
    Module module_;
};
