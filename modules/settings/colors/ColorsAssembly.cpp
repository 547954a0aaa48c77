#include "modules/settings/colors/ColorsAssembly.h"

#include "modules/settings/colors/ColorsInteractor.h"
#include "modules/settings/colors/ColorsPresenter.h"
#include "modules/settings/colors/ColorsRouter.h"
#include "modules/settings/colors/ColorsViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/objectstore/PersistentContainer.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/InterfaceKitNibs.h"

void ColorsAssembly::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    if (!bundle.hasStoryboard(QStringLiteral("Colors")))
        bundle.registerStoryboard(QStringLiteral("Colors"), [] { return std::make_shared<ColorsViewController>(); });
}

std::shared_ptr<kit::ViewController> ColorsAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    auto moduleInput = std::dynamic_pointer_cast<ColorsModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<ColorsViewController>(
        QStringLiteral("Colors"), QStringLiteral("ColorsViewController"));
    viewController->moduleInput = moduleInput;
    auto state = std::make_shared<ColorsState>(moduleInput->listId, moduleInput->listSettingsType);
    viewController->interactor = std::make_shared<ColorsInteractor>(state, std::make_shared<ColorsPresenter>(viewController),
                                                                    colorsTrackingService, listSettingsService);
    viewController->router = std::make_shared<ColorsRouter>(transitionHandler);
    viewController->viewContext = localStorage ? localStorage->persistentContainer()->viewContext() : nullptr;
    const bool tablet = kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
    viewController->setModalPresentationStyle(tablet ? kit::ModalPresentationStyle::formSheet : kit::ModalPresentationStyle::automatic);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return viewController;
}

std::shared_ptr<INavigationHandler> ColorsAssembly::navigationHandler()
{
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
