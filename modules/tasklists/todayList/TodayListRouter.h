/*
 * Keeps the transition handler that the Today screen's own routes share with the row actions, so
 * both kinds of navigation go through the same object.
 */
#pragma once

#include "modules/tasklists/todayList/ITodayListRouter.h"
#include "shell/core/ITransitionHandler.h"

#include <memory>

// Opens the task editor and the Today settings over the Today screen.
class TodayListRouter final : public ITodayListRouter {
public:
    explicit TodayListRouter(std::shared_ptr<ITransitionHandler> transitionHandler)
        : transitionHandler(std::move(transitionHandler))
    {
    }

    void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) override;
    void openListSettings(const std::shared_ptr<ListSettingsModuleInput> &input) override;

    std::shared_ptr<ITransitionHandler> rowActionsTransitionHandler() const override { return transitionHandler; }

    // May be null: the two open methods check it before use, while rowActionsTransitionHandler
    // returns it as it is.
    std::shared_ptr<ITransitionHandler> transitionHandler;
};
