/*
 * Sends navigation through one transition handler. Opening a task and the shared row actions both
 * use the handler given at construction, which the router shares ownership of.
 */
#pragma once

#include "modules/home/search/ISearchRouter.h"
#include "shell/core/ITransitionHandler.h"

#include <memory>

class SearchRouter : public ISearchRouter {
public:
    explicit SearchRouter(std::shared_ptr<ITransitionHandler> transitionHandler)
        : transitionHandler(std::move(transitionHandler))
    {
    }

    void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) override;
    std::shared_ptr<ITransitionHandler> rowActionsTransitionHandler() const override { return transitionHandler; }

    std::shared_ptr<ITransitionHandler> transitionHandler;
};
