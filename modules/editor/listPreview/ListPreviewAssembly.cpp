/*
 * Wires up the list picker: a view controller from the storyboard, a state seeded from the module
 * input, a presenter and an interactor. Ownership runs from view controller to interactor to
 * presenter, and the presenter points back weakly, so no cycle keeps the screen alive.
 */
#include "modules/editor/listPreview/ListPreviewAssembly.h"

#include "modules/editor/listPreview/ListPreviewInteractor.h"
#include "modules/editor/listPreview/ListPreviewPresenter.h"
#include "modules/editor/listPreview/ListPreviewViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/views/UiStyle.h"

std::shared_ptr<kit::ViewController> ListPreviewAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // The cast yields null both for a null input and for an input of another type, so either one
    // ends in the fatal error.
    const auto listInput = std::dynamic_pointer_cast<ListPreviewModuleInput>(input);
    if (!listInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Has to come before the instantiation below, which looks the storyboard up by the same name.
    ListPreviewViewController::registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<ListPreviewViewController>(
        QStringLiteral("ListPreview"), QStringLiteral("ListPreviewViewController"));
    auto state = std::make_shared<ListPreviewState>(listInput->listId, listInput->taskId);
    auto presenter = std::make_shared<ListPreviewPresenter>(std::weak_ptr<IListPreviewViewController>(viewController));
    // viewDidLoad stops with a fatal error when this is unset, so it is assigned before the
    // controller is handed out.
    viewController->interactor = std::make_shared<ListPreviewInteractor>(state, presenter, listService, listSettingsService,
                                                                         listPreviewTrackingService);
    viewController->moduleInput = *listInput;
    viewController->delegate = listInput->delegate;
    viewController->setTransitioningDelegate(listInput->transitioningDelegate);
    viewController->setModalPresentationStyle(uistyle::isTablet() ? kit::ModalPresentationStyle::formSheet
                                                                  : kit::ModalPresentationStyle::custom);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return viewController;
}

std::shared_ptr<INavigationHandler> ListPreviewAssembly::navigationHandler()
{
    // Throws instead of returning null, so callers must not ask this module for a handler.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
