#include "modules/settings/icons/IconsAssembly.h"

#include "modules/settings/icons/IconsInteractor.h"
#include "modules/settings/icons/IconsPresenter.h"
#include "modules/settings/icons/IconsRouter.h"
#include "modules/settings/icons/IconsViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/objectstore/PersistentContainer.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/InterfaceKitNibs.h"

void IconsAssembly::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    if (!bundle.hasStoryboard(QStringLiteral("Icons")))
        bundle.registerStoryboard(QStringLiteral("Icons"), [] { return std::make_shared<IconsViewController>(); });
}

std::shared_ptr<kit::ViewController> IconsAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    auto moduleInput = std::dynamic_pointer_cast<IconsModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<IconsViewController>(
        QStringLiteral("Icons"), QStringLiteral("IconsViewController"));
    viewController->moduleInput = moduleInput;
    auto state = std::make_shared<IconsState>(moduleInput->listId, moduleInput->listSettingsType);
    viewController->interactor = std::make_shared<IconsInteractor>(state, std::make_shared<IconsPresenter>(viewController),
                                                                    iconsTrackingService, listSettingsService);
    viewController->router = std::make_shared<IconsRouter>(transitionHandler);
    viewController->viewContext = localStorage ? localStorage->persistentContainer()->viewContext() : nullptr;
    const bool tablet = kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
    viewController->setModalPresentationStyle(tablet ? kit::ModalPresentationStyle::formSheet : kit::ModalPresentationStyle::automatic);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return viewController;
}

std::shared_ptr<INavigationHandler> IconsAssembly::navigationHandler()
{
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
