/*
 * Builds the Inbox screen with the services inherited from ListAssembly. The screen comes from its
 * storyboard, the presenter is constructed with the screen, and the interactor with the state and
 * presenter; the screen then holds the interactor. wire finishes the work with the router, view
 * context and interface style. The interactor must be in place before that call, since wire makes
 * a plain ListInteractor when it finds none.
 */
#include "modules/tasklists/inboxList/InboxListAssembly.h"

#include "modules/tasklists/inboxList/InboxListInteractor.h"
#include "modules/tasklists/inboxList/InboxListModuleInput.h"
#include "modules/tasklists/inboxList/InboxListNavigationHandler.h"
#include "modules/tasklists/inboxList/InboxListPresenter.h"
#include "modules/tasklists/inboxList/InboxListState.h"
#include "modules/tasklists/inboxList/InboxListViewController.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/presentation/PresentationController.h"

// The module name is what differs from the base's public constructor; the services go to its
// protected one, which stores them.
InboxListAssembly::InboxListAssembly(std::shared_ptr<IListService> listService,
                                     std::shared_ptr<IListSettingsService> listSettingsService,
                                     std::shared_ptr<IListTrackingService> listTrackingService,
                                     std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                                     std::shared_ptr<CoreDataService> localStorage,
                                     std::shared_ptr<IStateRestorationService> stateRestorationService,
                                     std::shared_ptr<ITasksService> tasksService,
                                     std::shared_ptr<ITransitionHandler> transitionHandler,
                                     std::shared_ptr<IUserService> userService)
    : ListAssembly(Module::registered(QStringLiteral("inboxList")), std::move(listService), std::move(listSettingsService),
                   std::move(listTrackingService), std::move(localNotificationsService), std::move(localStorage),
                   std::move(stateRestorationService), std::move(tasksService), std::move(transitionHandler),
                   std::move(userService))
{
}

std::shared_ptr<kit::ViewController> InboxListAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // A null input and another module's input both give null here, and both are fatal.
    const auto inboxInput = std::dynamic_pointer_cast<InboxListModuleInput>(input);
    if (!inboxInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Has to precede the instantiation, which asks the shared registry for this storyboard by
    // name.
    InboxListViewController::registerStoryboard();
    const auto screen = kit::NibRegistry::shared().instantiateInitialViewController<InboxListViewController>(
        InboxListViewController::storyboardName(), QStringLiteral("InboxListViewController"));
    auto state = std::make_shared<InboxListState>();
    // Replaces the inbox default from the state's constructor, so that the interactor updates the
    // sort for the same settings type that the screen reads through its module input.
    state->listSettingsType = inboxInput->listSettingsType;
    const auto presenter = std::make_shared<InboxListPresenter>(std::static_pointer_cast<IListViewController>(screen));
    screen->interactor = std::make_shared<InboxListInteractor>(state, presenter, listService, listSettingsService,
                                                               listTrackingService, localNotificationsService,
                                                               stateRestorationService, tasksService, userService);
    // loadControllers and dotsAction read this; loadControllers treats a missing input as fatal.
    screen->inboxModuleInput = inboxInput;
    // Weak on the screen; the module input set above is what holds the delegate strongly.
    screen->inboxDelegate = inboxInput->delegate;
    wire(screen, state, presenter);
    // When the delegate is null or lacks this interface, the cast gives null and the presentation
    // controller is left alone.
    if (auto owner = std::dynamic_pointer_cast<kit::AdaptivePresentationControllerDelegate>(inboxInput->delegate))
        screen->presentationController()->setDelegate(owner);
    return screen;
}

std::shared_ptr<INavigationHandler> InboxListAssembly::navigationHandler()
{
    return std::make_shared<InboxListNavigationHandler>();
}
