/*
 * Wires the task editor together and hands back its view controller. The controller owns the
 * interactor and the router, and the interactor owns the state and the presenter. The presenter
 * gets only a weak pointer back to the controller, which keeps this chain from becoming a cycle
 * that would never be freed.
 */
#include "modules/editor/newTask/NewTaskAssembly.h"

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/editor/newTask/NewTaskInteractor.h"
#include "modules/editor/newTask/NewTaskPresenter.h"
#include "modules/editor/newTask/NewTaskRouter.h"
#include "modules/editor/newTask/NewTaskState.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/presentation/PresentationController.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"

// The parameters have the same names as the members and are moved from in the initialiser list, so
// code added to the body would see the emptied parameters unless it writes this->.
NewTaskAssembly::NewTaskAssembly(std::shared_ptr<IListSettingsService> listSettingsService,
                                 std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                                 std::shared_ptr<INewTaskTrackingService> newTaskTrackingService,
                                 std::shared_ptr<ITasksService> tasksService,
                                 std::shared_ptr<ITransitionHandler> transitionHandler,
                                 std::shared_ptr<IUserService> userService)
    : listSettingsService(std::move(listSettingsService)), localNotificationsService(std::move(localNotificationsService)),
      newTaskTrackingService(std::move(newTaskTrackingService)), tasksService(std::move(tasksService)),
      transitionHandler(std::move(transitionHandler)), userService(std::move(userService))
{
}

// The requested presentation style is ignored; the editor is presented with the automatic style
// whatever the caller passes.
std::shared_ptr<kit::ViewController> NewTaskAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // The cast gives null both for a null input and for an input of another module, and either one
    // ends in the fatal error.
    const auto newTaskInput = std::dynamic_pointer_cast<NewTaskModuleInput>(input);
    if (!newTaskInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Registration precedes instantiation, which looks the storyboard up by name.
    NewTaskViewController::registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<NewTaskViewController>(
        QStringLiteral("NewTask"), QStringLiteral("NewTaskViewController"));
    viewController->delegate = newTaskInput->delegate;
    viewController->moduleInput = *newTaskInput;
    auto presenter = std::make_shared<NewTaskPresenter>(std::weak_ptr<INewTaskViewController>(viewController));
    // One state object serves this one editor, so two open editors do not share a draft or its
    // flags.
    auto state = std::make_shared<NewTaskState>(newTaskInput->opening(), newTaskInput->source);
    viewController->interactor = std::make_shared<NewTaskInteractor>(state, presenter, listSettingsService,
                                                                     localNotificationsService, newTaskTrackingService,
                                                                     tasksService, userService);
    viewController->router = std::make_shared<NewTaskRouter>(transitionHandler);
    // Only Save or Close end the editor: nothing the user typed goes by a stray key or click.
    viewController->setModalInPresentation(true);
    // Escape comes to the editor, which closes or asks.
    viewController->presentationController()->setDelegate(viewController);
    // Read once while building, so this call does not carry a later change of the setting to an
    // open editor.
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    viewController->setModalPresentationStyle(kit::ModalPresentationStyle::automatic);
    return viewController;
}

// The editor has no navigation handler, so a caller must be ready for the exception.
std::shared_ptr<INavigationHandler> NewTaskAssembly::navigationHandler()
{
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
