/*
 * Opens the home layout selection by sending a Present transition to the shared handler. The
 * delegate and the transitioning delegate travel inside the module input; the latter may be null.
 */
#include "modules/settings/appearance/AppearanceRouter.h"

#include "modules/common/inputs/HomeViewSelectionModuleInput.h"

void AppearanceRouter::openHomeViewSelection(std::shared_ptr<HomeViewSelectionViewControllerDelegate> delegate,
                                             std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate)
{
    transitionHandler->perform(Transition(TransitionType::Present{
        Module(QStringLiteral("homeViewSelection")),
        std::make_shared<HomeViewSelectionModuleInput>(std::move(delegate), std::move(transitioningDelegate)), true}));
}
