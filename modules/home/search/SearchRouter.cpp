/*
 * Presents the "newTask" module through the transition handler, passing the input on unchanged.
 */
#include "modules/home/search/SearchRouter.h"

void SearchRouter::openNewTask(const std::shared_ptr<NewTaskModuleInput> &input)
{
    transitionHandler->perform(Transition(TransitionType::Present{Module(QStringLiteral("newTask")), input, true}));
}
