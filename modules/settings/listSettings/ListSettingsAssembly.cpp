#include "modules/settings/listSettings/ListSettingsAssembly.h"

#include "modules/settings/listSettings/ListSettingsInteractor.h"
#include "modules/settings/listSettings/ListSettingsPresenter.h"
#include "modules/settings/listSettings/ListSettingsRouter.h"
#include "modules/settings/listSettings/ListSettingsViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/objectstore/PersistentContainer.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/InterfaceKitNibs.h"

void ListSettingsAssembly::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    if (bundle.hasStoryboard(QStringLiteral("ListSettings")))
        return;
    bundle.registerStoryboard(QStringLiteral("ListSettings"), [] {
        auto navigation = std::make_shared<kit::NavigationController>(std::make_shared<ListSettingsViewController>());
        navigation->setNavigationBarHidden(true);
        return std::static_pointer_cast<kit::ViewController>(navigation);
    });
}

std::shared_ptr<kit::ViewController> ListSettingsAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    auto moduleInput = std::dynamic_pointer_cast<ListSettingsModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    registerStoryboard();
    auto navigation = kit::NibRegistry::shared().instantiateInitialViewController<kit::NavigationController>(
        QStringLiteral("ListSettings"), QStringLiteral("NavigationController"));
    auto viewController = std::dynamic_pointer_cast<ListSettingsViewController>(navigation->topViewController());
    if (!viewController)
        foundation::fatalError(QStringLiteral("The storyboard ListSettings has no ListSettingsViewController"));
    auto state = std::make_shared<ListSettingsState>(moduleInput->listId, moduleInput->listSettingsType);
    viewController->interactor = std::make_shared<ListSettingsInteractor>(state, std::make_shared<ListSettingsPresenter>(viewController),
                                                                          listService, listSettingsService, listSettingsTrackingService);
    viewController->router = std::make_shared<ListSettingsRouter>(transitionHandler);
    viewController->moduleInput = moduleInput;
    viewController->viewContext = localStorage ? localStorage->persistentContainer()->viewContext() : nullptr;
    viewController->delegate = moduleInput->delegate;
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    if (kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad)
        navigation->setModalPresentationStyle(kit::ModalPresentationStyle::pageSheet);
    return navigation;
}

std::shared_ptr<INavigationHandler> ListSettingsAssembly::navigationHandler()
{
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
