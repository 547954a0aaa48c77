/*
 * Opens the task editor and the list settings by wrapping the caller's input in a Present
 * transition and passing it to the shared handler.
 */
#include "modules/tasklists/list/ListRouter.h"

#include "shell/core/Transition.h"

void ListRouter::openNewTask(const std::shared_ptr<NewTaskModuleInput> &input)
{
    transitionHandler->perform(Transition(TransitionType::Present{Module(QStringLiteral("newTask")), input, true}));
}

void ListRouter::openListSettings(const std::shared_ptr<ListSettingsModuleInput> &input)
{
    transitionHandler->perform(Transition(TransitionType::Present{Module(QStringLiteral("listSettings")), input, true}));
}
