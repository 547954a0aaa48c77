#pragma once

#include "modules/settings/listSettings/IListSettingsRouter.h"
#include "shell/core/ITransitionHandler.h"

// Pushes the colour, icon and sort screens inside the sheet.
class ListSettingsRouter final : public IListSettingsRouter {
public:
    explicit ListSettingsRouter(std::shared_ptr<ITransitionHandler> transitionHandler) : transitionHandler(std::move(transitionHandler)) {}

    void openColors(std::shared_ptr<ColorsModuleInput> input) override { push(QStringLiteral("colors"), std::move(input)); }
    void openIcons(std::shared_ptr<IconsModuleInput> input) override { push(QStringLiteral("icons"), std::move(input)); }
    void openSort(std::shared_ptr<SortModuleInput> input) override { push(QStringLiteral("sort"), std::move(input)); }

    std::shared_ptr<ITransitionHandler> transitionHandler;

private:
    void push(const QString &module, std::shared_ptr<ModuleInput> input)
    {
        transitionHandler->perform(Transition(TransitionType::Push{Module(module), std::move(input), true}));
    }
};
