/*
 * Builds the theme screen and wires its parts together. build checks the input, makes sure the
 * storyboard is registered, creates the view controller from it and then attaches the interactor,
 * presenter and router. All of this happens before the controller is returned, because its
 * viewDidLoad calls the interactor without a null check.
 */
#include "modules/settings/appearance/AppearanceAssembly.h"

#include "modules/settings/appearance/AppearanceInteractor.h"
#include "modules/settings/appearance/AppearancePresenter.h"
#include "modules/settings/appearance/AppearanceRouter.h"
#include "modules/settings/appearance/AppearanceViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/InterfaceKitNibs.h"

AppearanceAssembly::AppearanceAssembly(std::shared_ptr<IAppearanceTrackingService> tracking, std::shared_ptr<ITransitionHandler> transitions,
                                       std::shared_ptr<IUserService> users)
    : appearanceTrackingService(std::move(tracking)), transitionHandler(std::move(transitions)), userService(std::move(users))
{
}

void AppearanceAssembly::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    // The check lets build call this method each time while the factory is registered just once.
    if (!bundle.hasStoryboard(QStringLiteral("Appearance")))
        bundle.registerStoryboard(QStringLiteral("Appearance"), [] { return std::make_shared<AppearanceViewController>(); });
}

std::shared_ptr<kit::ViewController> AppearanceAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    auto moduleInput = std::dynamic_pointer_cast<AppearanceModuleInput>(input);
    // The cast gives null both for an input of another type and for a null input, so both end
    // here.
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<AppearanceViewController>(
        QStringLiteral("Appearance"), QStringLiteral("AppearanceViewController"));
    viewController->moduleInput = moduleInput;
    // Ownership runs from the screen to the interactor to the presenter. The presenter takes the
    // controller as a weak pointer, so the three do not keep each other alive.
    viewController->interactor = std::make_shared<AppearanceInteractor>(std::make_shared<AppearancePresenter>(viewController),
                                                                        appearanceTrackingService, userService);
    viewController->router = std::make_shared<AppearanceRouter>(transitionHandler);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    // The controller holds the delegate weakly; the module input stored above is what keeps it
    // alive for the screen.
    viewController->delegate = moduleInput->delegate;
    return viewController;
}

std::shared_ptr<INavigationHandler> AppearanceAssembly::navigationHandler()
{
    // Throws instead of returning null, so callers must not ask this module for a handler.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
