/*
 * Opens the new-task module by handing its input to the transition handler.
 */
#include "modules/calendar/calendar/CalendarRouter.h"

#include "shell/core/Transition.h"

void CalendarRouter::openNewTask(const std::shared_ptr<NewTaskModuleInput> &input)
{
    transitionHandler->perform(Transition(TransitionType::Present{Module(QStringLiteral("newTask")), input, true}));
}
