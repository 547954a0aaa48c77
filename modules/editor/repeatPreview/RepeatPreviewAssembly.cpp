/*
 * Builds the repeat picker from its module input, connects view controller, presenter, interactor
 * and router, and wraps the screen in a navigation controller. The controller owns the interactor,
 * which is given the presenter, and the presenter gets only a weak pointer back to the view.
 */
#include "modules/editor/repeatPreview/RepeatPreviewAssembly.h"

#include "modules/editor/repeatPreview/RepeatPreviewInteractor.h"
#include "modules/editor/repeatPreview/RepeatPreviewPresenter.h"
#include "modules/editor/repeatPreview/RepeatPreviewRouter.h"
#include "modules/editor/repeatPreview/RepeatPreviewViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/views/UiStyle.h"

std::shared_ptr<kit::ViewController> RepeatPreviewAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    const auto repeatInput = std::dynamic_pointer_cast<RepeatPreviewModuleInput>(input);
    // Reached for a null input as well as for one of another type.
    if (!repeatInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Registered first, because the next call finds the screen by its storyboard name.
    RepeatPreviewViewController::registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<RepeatPreviewViewController>(
        QStringLiteral("RepeatPreview"), QStringLiteral("RepeatPreviewViewController"));
    // A task without a repeat period starts as "kNever", so the state is given a period in either
    // case; the rule and the reminder date are passed on as they come.
    auto state = std::make_shared<RepeatPreviewState>(repeatInput->repeatPeriod.value_or(QStringLiteral("kNever")),
                                                      repeatInput->repeatRuleModel, repeatInput->reminderDate);
    auto presenter = std::make_shared<RepeatPreviewPresenter>(std::weak_ptr<IRepeatPreviewViewController>(viewController));
    viewController->interactor = std::make_shared<RepeatPreviewInteractor>(state, presenter, repeatPreviewTrackingService);
    viewController->router = std::make_shared<RepeatPreviewRouter>(transitionHandler);
    viewController->moduleInput = *repeatInput;
    viewController->delegate = repeatInput->delegate;
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());

    // From here on the navigation controller is what gets presented, so the transition delegate
    // and the presentation style are set on it and not on the screen inside.
    auto navigation = std::make_shared<kit::NavigationController>(viewController);
    // The navigation controller's own bar stays hidden.
    navigation->setNavigationBarHidden(true);
    navigation->setTransitioningDelegate(repeatInput->transitioningDelegate);
    navigation->setModalPresentationStyle(uistyle::isTablet() ? kit::ModalPresentationStyle::formSheet
                                                              : kit::ModalPresentationStyle::custom);
    return navigation;
}

std::shared_ptr<INavigationHandler> RepeatPreviewAssembly::navigationHandler()
{
    // This module offers no navigation handler, so a call always throws.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
