/*
 * Puts the layout panel together: it checks the input, registers the storyboard, creates the
 * controller from it and then connects presenter, interactor, delegate and appearance. The
 * controller comes first because the presenter needs a pointer to it. The services are those the
 * assembly was given, shared by the panels it builds.
 */
#include "modules/home/homeViewSelection/HomeViewSelectionAssembly.h"

#include "modules/home/homeViewSelection/HomeViewSelectionInteractor.h"
#include "modules/home/homeViewSelection/HomeViewSelectionPresenter.h"
#include "modules/home/homeViewSelection/HomeViewSelectionViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/InterfaceKitNibs.h"

void HomeViewSelectionAssembly::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    if (!bundle.hasStoryboard(QStringLiteral("HomeViewSelection")))
        bundle.registerStoryboard(QStringLiteral("HomeViewSelection"), [] { return std::make_shared<HomeViewSelectionViewController>(); });
}

std::shared_ptr<kit::ViewController> HomeViewSelectionAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // The cast gives null for a null input as well as for an input of another type, so both end in
    // the fatal error.
    auto moduleInput = std::dynamic_pointer_cast<HomeViewSelectionModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<HomeViewSelectionViewController>(
        QStringLiteral("HomeViewSelection"), QStringLiteral("HomeViewSelectionViewController"));
    // Has to be set before the view loads, because viewDidLoad calls loadData through it.
    viewController->interactor = std::make_shared<HomeViewSelectionInteractor>(
        std::make_shared<HomeViewSelectionPresenter>(viewController), homeViewSelectionTrackingService, userService);
    viewController->moduleInput = moduleInput;
    viewController->delegate = moduleInput->delegate;
    viewController->setTransitioningDelegate(moduleInput->transitioningDelegate);
    const bool tablet = kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
    // The device alone decides the style, and the one passed to build is ignored. Off the tablet
    // the controller also rounds its top corners, so the two device checks have to stay in step.
    viewController->setModalPresentationStyle(tablet ? kit::ModalPresentationStyle::formSheet : kit::ModalPresentationStyle::custom);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return viewController;
}

std::shared_ptr<INavigationHandler> HomeViewSelectionAssembly::navigationHandler()
{
    // This module has no navigation handler: the call throws and does not return null, so callers
    // must not use it as a test.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
