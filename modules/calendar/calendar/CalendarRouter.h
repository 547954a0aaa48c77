/*
 * Holds the transition handler through which the calendar opens other modules.
 */
#pragma once

#include "modules/calendar/calendar/ICalendarRouter.h"
#include "shell/core/ITransitionHandler.h"

class CalendarRouter final : public ICalendarRouter {
public:
    explicit CalendarRouter(std::shared_ptr<ITransitionHandler> transitionHandler) : transitionHandler(std::move(transitionHandler)) {}

    std::shared_ptr<ITransitionHandler> rowActionsTransitionHandler() const override { return transitionHandler; }
    void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) override;

    /* Shared with the row actions; it must not be null when openNewTask runs, which dereferences
       it unchecked. */
    std::shared_ptr<ITransitionHandler> transitionHandler;
};
