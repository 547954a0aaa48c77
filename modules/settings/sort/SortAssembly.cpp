/*
 * Creates the sort screen for one list and connects its parts. The list id and settings type from
 * the input go into a state object, which the interactor uses for each read and write. The
 * presenter points back to the screen, and the screen is returned ready for presentation.
 */
#include "modules/settings/sort/SortAssembly.h"

#include "modules/common/screens/StoredInterfaceStyle.h"
#include "modules/settings/sort/SortInteractor.h"
#include "modules/settings/sort/SortPresenter.h"
#include "modules/settings/sort/SortViewController.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/InterfaceKitNibs.h"

void SortAssembly::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    // The check allows repeated calls: the factory is registered once and makes a new screen at
    // each instantiation.
    if (!bundle.hasStoryboard(QStringLiteral("Sort")))
        bundle.registerStoryboard(QStringLiteral("Sort"), [] { return std::make_shared<SortViewController>(); });
}

std::shared_ptr<kit::ViewController> SortAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // A null input and one of another module both give null here and stop the program.
    auto moduleInput = std::dynamic_pointer_cast<SortModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Must precede the lookup by name that follows.
    registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<SortViewController>(
        QStringLiteral("Sort"), QStringLiteral("SortViewController"));
    // Only list id and settings type are given here; sort type and direction are filled in when
    // the interactor loads.
    auto state = std::make_shared<SortState>(moduleInput->listId, moduleInput->listSettingsType);
    viewController->interactor = std::make_shared<SortInteractor>(state, std::make_shared<SortPresenter>(viewController),
                                                                  listSettingsService, sortTrackingService);
    viewController->moduleInput = moduleInput;
    const bool tablet = kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
    viewController->setModalPresentationStyle(tablet ? kit::ModalPresentationStyle::formSheet : kit::ModalPresentationStyle::automatic);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return viewController;
}

std::shared_ptr<INavigationHandler> SortAssembly::navigationHandler()
{
    // Asking this module for a navigation handler throws.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
