/*
 * Builds the priority picker from its module input and connects its parts. The view controller
 * owns the interactor, the interactor owns the state and the presenter, and the presenter points
 * back to the view weakly, so no cycle keeps the screen alive.
 */
#include "modules/editor/priorityPreview/PriorityPreviewAssembly.h"

#include "modules/editor/priorityPreview/PriorityPreviewInteractor.h"
#include "modules/editor/priorityPreview/PriorityPreviewPresenter.h"
#include "modules/editor/priorityPreview/PriorityPreviewViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/views/UiStyle.h"

std::shared_ptr<kit::ViewController> PriorityPreviewAssembly::build(const std::shared_ptr<ModuleInput> &input,
                                                                    ModulePresentationStyle)
{
    const auto priorityInput = std::dynamic_pointer_cast<PriorityPreviewModuleInput>(input);
    // The cast gives null for a null input as well as for an input of another type, and both end
    // here.
    if (!priorityInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Must come before the lookup below, which finds the screen by its storyboard name.
    PriorityPreviewViewController::registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<PriorityPreviewViewController>(
        QStringLiteral("PriorityPreview"), QStringLiteral("PriorityPreviewViewController"));
    auto state = std::make_shared<PriorityPreviewState>(priorityInput->selectedPriority);
    auto presenter = std::make_shared<PriorityPreviewPresenter>(std::weak_ptr<IPriorityPreviewViewController>(viewController));
    // Set before the controller is returned, because its viewDidLoad ends in a fatal error without
    // an interactor.
    viewController->interactor = std::make_shared<PriorityPreviewInteractor>(state, presenter, priorityPreviewTrackingService);
    viewController->moduleInput = *priorityInput;
    viewController->delegate = priorityInput->delegate;
    viewController->setTransitioningDelegate(priorityInput->transitioningDelegate);
    // Chosen by device: a form sheet on a tablet, the custom style elsewhere.
    viewController->setModalPresentationStyle(uistyle::isTablet() ? kit::ModalPresentationStyle::formSheet
                                                                  : kit::ModalPresentationStyle::custom);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return viewController;
}

std::shared_ptr<INavigationHandler> PriorityPreviewAssembly::navigationHandler()
{
    // This module offers no navigation handler, so a call always throws.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
