/*
 * Creates the settings screen and connects its parts. The screen comes from the registered
 * storyboard, wrapped in a navigation controller, and the wrapper is what the caller receives. The
 * screen owns its interactor and router, and the interactor owns the presenter, which refers back
 * to the screen weakly. The parts have to be in place before the view loads, because loading the
 * view at once asks the interactor for rows.
 */
#include "modules/settings/settings/SettingsAssembly.h"

#include "modules/settings/settings/SettingsInteractor.h"
#include "modules/settings/settings/SettingsPresenter.h"
#include "modules/settings/settings/SettingsRouter.h"
#include "modules/settings/settings/SettingsStoryboard.h"
#include "modules/settings/settings/SettingsViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"

SettingsAssembly::SettingsAssembly(std::shared_ptr<ISettingsTrackingService> tracking, std::shared_ptr<ITransitionHandler> transitions,
                                   std::shared_ptr<IUserService> users)
    : settingsTrackingService(std::move(tracking)), transitionHandler(std::move(transitions)), userService(std::move(users))
{
}

std::shared_ptr<kit::ViewController> SettingsAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // The cast gives null both for a null input and for an input of another module; either one
    // ends in the fatal error.
    auto moduleInput = std::dynamic_pointer_cast<SettingsModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Has to come before the instantiation below, which looks the storyboard up by name.
    registerSettingsStoryboard();
    auto navigation = kit::NibRegistry::shared().instantiateInitialViewController<kit::NavigationController>(
        QStringLiteral("Settings"), QStringLiteral("NavigationController"));
    // The wiring below needs the settings screen itself, not the navigation controller around it.
    auto viewController = std::dynamic_pointer_cast<SettingsViewController>(navigation->topViewController());
    if (!viewController)
        foundation::fatalError(QStringLiteral("The storyboard Settings has no SettingsViewController"));
    viewController->moduleInput = moduleInput;
    // The presenter keeps just a weak reference to the screen; a strong one would close an
    // ownership cycle through the interactor.
    viewController->interactor = std::make_shared<SettingsInteractor>(std::make_shared<SettingsPresenter>(viewController),
                                                                      settingsTrackingService);
    viewController->router = std::make_shared<SettingsRouter>(transitionHandler);
    const bool tablet = kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
    viewController->setModalPresentationStyle(tablet ? kit::ModalPresentationStyle::formSheet : kit::ModalPresentationStyle::automatic);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return navigation;
}

std::shared_ptr<INavigationHandler> SettingsAssembly::navigationHandler()
{
    // Callers get an exception here, not a null handler.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
