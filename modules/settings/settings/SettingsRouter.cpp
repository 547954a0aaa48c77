/*
 * Opens the two screens that settings leads to by describing a push, with module name and input,
 * and passing it to the transition handler. The handler does the navigation, so no view controller
 * is created here.
 */
#include "modules/settings/settings/SettingsRouter.h"

#include "modules/settings/acknowledgments/AcknowledgmentsModuleInput.h"
#include "modules/settings/appearance/AppearanceModuleInput.h"

void SettingsRouter::openAcknowledgments()
{
    transitionHandler->perform(Transition(TransitionType::Push{
        Module(QStringLiteral("acknowledgments")), std::make_shared<AcknowledgmentsModuleInput>(), true}));
}

void SettingsRouter::openAppearance(std::shared_ptr<AppearanceViewControllerDelegate> delegate)
{
    // The delegate moves on into the input of the theme screen; this router keeps no reference to
    // it.
    transitionHandler->perform(Transition(TransitionType::Push{
        Module(QStringLiteral("appearance")), std::make_shared<AppearanceModuleInput>(std::move(delegate)), true}));
}
