/*
 * Wraps each destination in a Present transition and passes it to the shared handler.
 */
#include "modules/tasklists/todayList/TodayListRouter.h"

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/inputs/ListSettingsModuleInput.h"

void TodayListRouter::openNewTask(const std::shared_ptr<NewTaskModuleInput> &input)
{
    // Without a handler the request is dropped silently and the input is released.
    if (transitionHandler)
        transitionHandler->perform(Transition(TransitionType::Present{Module(QStringLiteral("newTask")), input, true}));
}

void TodayListRouter::openListSettings(const std::shared_ptr<ListSettingsModuleInput> &input)
{
    if (transitionHandler)
        transitionHandler->perform(
            Transition(TransitionType::Present{Module(QStringLiteral("listSettings")), input, true}));
}
