/*
 * Puts the reminder picker together: view controller from the storyboard, state from the module
 * input, then presenter and interactor. The controller owns the interactor, which owns the
 * presenter, which refers back weakly, so releasing the controller releases them all.
 */
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewAssembly.h"

#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewInteractor.h"
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewPresenter.h"
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/views/UiStyle.h"

std::shared_ptr<kit::ViewController> LocalNotificationsPreviewAssembly::build(const std::shared_ptr<ModuleInput> &input,
                                                                              ModulePresentationStyle)
{
    // A null input and an input of the wrong type both give null here and stop with the fatal
    // error.
    const auto reminderInput = std::dynamic_pointer_cast<LocalNotificationsPreviewModuleInput>(input);
    if (!reminderInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Registers the factory that the next call looks up. The storyboard is named
    // LocalNotifications, without the "Preview" of the class, and the two places must agree.
    LocalNotificationsPreviewViewController::registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<LocalNotificationsPreviewViewController>(
        QStringLiteral("LocalNotifications"), QStringLiteral("LocalNotificationsPreviewViewController"));
    // Takes the date as given, even one in the past; the interactor sorts that out on load.
    auto state = std::make_shared<LocalNotificationsPreviewState>(reminderInput->listId, reminderInput->localNotificationDate);
    auto presenter = std::make_shared<LocalNotificationsPreviewPresenter>(
        std::weak_ptr<ILocalNotificationsPreviewViewController>(viewController));
    viewController->interactor = std::make_shared<LocalNotificationsPreviewInteractor>(
        state, presenter, listService, localNotificationsPreviewTrackingService);
    // Needed beyond set-up: reporting a change reads the task id from this copy and stops with a
    // fatal error without it.
    viewController->moduleInput = *reminderInput;
    viewController->delegate = reminderInput->delegate;
    viewController->setTransitioningDelegate(reminderInput->transitioningDelegate);
    viewController->setModalPresentationStyle(uistyle::isTablet() ? kit::ModalPresentationStyle::formSheet
                                                                  : kit::ModalPresentationStyle::custom);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return viewController;
}

std::shared_ptr<INavigationHandler> LocalNotificationsPreviewAssembly::navigationHandler()
{
    // This module offers no navigation handler, so a call ends in an exception rather than a null
    // pointer.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
