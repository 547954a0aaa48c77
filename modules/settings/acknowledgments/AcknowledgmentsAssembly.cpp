/*
 * Builds the acknowledgments screen and wires its parts together. build checks the input, makes
 * sure the storyboard is registered, creates the view controller from it and then attaches the
 * input, the stored interface style and the interactor. The caller gets the finished controller.
 */
#include "modules/settings/acknowledgments/AcknowledgmentsAssembly.h"

#include "modules/settings/acknowledgments/AcknowledgmentsInteractor.h"
#include "modules/settings/acknowledgments/AcknowledgmentsPresenter.h"
#include "modules/settings/acknowledgments/AcknowledgmentsViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/InterfaceKitNibs.h"

void AcknowledgmentsAssembly::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    // The check makes repeated calls harmless, which matters because build registers each time.
    if (!bundle.hasStoryboard(QStringLiteral("Acknowledgments")))
        bundle.registerStoryboard(QStringLiteral("Acknowledgments"), [] { return std::make_shared<AcknowledgmentsViewController>(); });
}

std::shared_ptr<kit::ViewController> AcknowledgmentsAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // The cast gives null for a null input as well as for another module's input, so both end in
    // the fatal error.
    auto moduleInput = std::dynamic_pointer_cast<AcknowledgmentsModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<AcknowledgmentsViewController>(
        QStringLiteral("Acknowledgments"), QStringLiteral("AcknowledgmentsViewController"));
    viewController->moduleInput = moduleInput;
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    // The interactor comes last, because its presenter is constructed with the finished view
    // controller.
    viewController->interactor = std::make_shared<AcknowledgmentsInteractor>(
        std::make_shared<AcknowledgmentsPresenter>(viewController), acknowledgmentsTrackingService);
    return viewController;
}

std::shared_ptr<INavigationHandler> AcknowledgmentsAssembly::navigationHandler()
{
    // Throws instead of returning null, so callers must not ask this module for a handler.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
