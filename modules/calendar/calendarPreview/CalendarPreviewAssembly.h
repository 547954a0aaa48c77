/*
 * Declares the factory for the calendar preview screen. The services are handed in once and kept,
 * while what differs from one preview to the next comes with the input of each build call.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/Module.h"
#include "shell/core/tracking/ICalendarPreviewTrackingService.h"
#include "store/services/IUserService.h"

#include <memory>

// Builds the calendar preview ("calendarPreview") from a CalendarPreviewModuleInput.
class CalendarPreviewAssembly final : public IAssembly {
public:
    // Inside the initialisers the moved name is the parameter, not the member of the same name. A
    // caller may leave out the user service, which is then null, and the module, which is then the
    // registered one.
    CalendarPreviewAssembly(std::shared_ptr<ICalendarPreviewTrackingService> calendarPreviewTrackingService,
                            std::shared_ptr<IUserService> userService = nullptr, Module module = Module::registered(QStringLiteral("calendarPreview")))
        : calendarPreviewTrackingService(std::move(calendarPreviewTrackingService)), userService(std::move(userService)),
          module_(std::move(module))
    {
    }

    Module module() const override { return module_; }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    std::shared_ptr<ICalendarPreviewTrackingService> calendarPreviewTrackingService;
    std::shared_ptr<IUserService> userService;

private:
    Module module_;
};
