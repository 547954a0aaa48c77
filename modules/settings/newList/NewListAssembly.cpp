/*
 * Builds the new-list screen and wires its parts together. build gets the view controller from a
 * storyboard registered on demand, then gives it the input, an interactor and the delegate. Calls
 * run from the view controller to the interactor and on to the presenter, which holds the view
 * weakly, so the chain makes no ownership cycle.
 */
#include "modules/settings/newList/NewListAssembly.h"

#include "modules/settings/newList/NewListInteractor.h"
#include "modules/settings/newList/NewListPresenter.h"
#include "modules/settings/newList/NewListViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/InterfaceKitNibs.h"

void NewListAssembly::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    // build comes through here each time, so the storyboard is registered only if its name is not
    // yet taken.
    if (!bundle.hasStoryboard(QStringLiteral("NewList")))
        bundle.registerStoryboard(QStringLiteral("NewList"), [] { return std::make_shared<NewListViewController>(); });
}

std::shared_ptr<kit::ViewController> NewListAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    auto moduleInput = std::dynamic_pointer_cast<NewListModuleInput>(input);
    // The cast gives null for a null input as well as for one of another type, so both end here.
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<NewListViewController>(
        QStringLiteral("NewList"), QStringLiteral("NewListViewController"));
    viewController->moduleInput = moduleInput;
    viewController->interactor = std::make_shared<NewListInteractor>(std::make_shared<NewListPresenter>(viewController), listService,
                                                                    newListTrackingService);
    // The controller refers to the delegate weakly; the input assigned above is what keeps it
    // alive.
    viewController->delegate = moduleInput->delegate;
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    viewController->setModalPresentationStyle(kit::ModalPresentationStyle::automatic);
    return viewController;
}

std::shared_ptr<INavigationHandler> NewListAssembly::navigationHandler()
{
    // This module offers no navigation handler, so asking for one throws.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
