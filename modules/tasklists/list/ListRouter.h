#pragma once

#include "modules/tasklists/list/IListRouter.h"
#include "shell/core/ITransitionHandler.h"

#include <memory>

// Presents the editor and the list settings sheet by module name; the row layer's pickers likewise.
class ListRouter : public IListRouter {
public:
    explicit ListRouter(std::shared_ptr<ITransitionHandler> transitionHandler) : transitionHandler(std::move(transitionHandler)) {}

    void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) override;
    void openListSettings(const std::shared_ptr<ListSettingsModuleInput> &input) override;
    std::shared_ptr<ITransitionHandler> rowActionsTransitionHandler() const override { return transitionHandler; }

    std::shared_ptr<ITransitionHandler> transitionHandler;
};
