/*
 * Assembles a list screen from its storyboard, a state, a presenter, an interactor and a router.
 * The screen is made first because the presenter is constructed with it; the state and presenter
 * then go into the interactor, which the screen holds. wire does the part shared with the Inbox's
 * assembly. It creates a ListInteractor just when none has been set, so a subclass that wants its
 * own must set it before calling wire.
 */
#include "modules/tasklists/list/ListAssembly.h"

#include "modules/tasklists/list/ListInteractor.h"
#include "modules/tasklists/list/ListModuleInput.h"
#include "modules/tasklists/list/ListNavigationHandler.h"
#include "modules/tasklists/list/ListPresenter.h"
#include "modules/tasklists/list/ListRouter.h"
#include "modules/tasklists/list/ListState.h"
#include "modules/tasklists/list/ListViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/presentation/PresentationController.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/services/CoreDataService.h"

// Fixes the module to the one registered as "list" and leaves the storing to the protected
// constructor; the services are moved along, not copied.
ListAssembly::ListAssembly(std::shared_ptr<IListService> listService,
                           std::shared_ptr<IListSettingsService> listSettingsService,
                           std::shared_ptr<IListTrackingService> listTrackingService,
                           std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                           std::shared_ptr<CoreDataService> localStorage,
                           std::shared_ptr<IStateRestorationService> stateRestorationService,
                           std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                           std::shared_ptr<IUserService> userService)
    : ListAssembly(Module::registered(QStringLiteral("list")), std::move(listService), std::move(listSettingsService),
                   std::move(listTrackingService), std::move(localNotificationsService), std::move(localStorage),
                   std::move(stateRestorationService), std::move(tasksService), std::move(transitionHandler),
                   std::move(userService))
{
}

// Subclasses come in here with their own module, as InboxListAssembly does with "inboxList". The
// parameters share the names of the fields, and inside the initialisers std::move takes the
// parameter.
ListAssembly::ListAssembly(Module module, std::shared_ptr<IListService> listService,
                           std::shared_ptr<IListSettingsService> listSettingsService,
                           std::shared_ptr<IListTrackingService> listTrackingService,
                           std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                           std::shared_ptr<CoreDataService> localStorage,
                           std::shared_ptr<IStateRestorationService> stateRestorationService,
                           std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                           std::shared_ptr<IUserService> userService)
    : listService(std::move(listService)), listSettingsService(std::move(listSettingsService)),
      listTrackingService(std::move(listTrackingService)), localNotificationsService(std::move(localNotificationsService)),
      localStorage(std::move(localStorage)), stateRestorationService(std::move(stateRestorationService)),
      tasksService(std::move(tasksService)), transitionHandler(std::move(transitionHandler)),
      userService(std::move(userService)), module_(std::move(module))
{
}

std::shared_ptr<kit::ViewController> ListAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // The cast gives null for a null input as well as for another module's input, so either one is
    // fatal.
    const auto listInput = std::dynamic_pointer_cast<ListModuleInput>(input);
    if (!listInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Comes before the instantiation because that asks the shared registry for the storyboard by
    // name.
    ListViewController::registerStoryboard();
    const auto screen = kit::NibRegistry::shared().instantiateInitialViewController<ListViewController>(
        ListViewController::storyboardName(), QStringLiteral("ListViewController"));
    auto state = std::make_shared<ListState>();
    // The list id sets this state apart from the Inbox's: ListInteractor uses it to look up the
    // list, to save the restoration state and to update the sort.
    state->listId = listInput->listId;
    state->listSettingsType = listInput->listSettingsType;
    screen->moduleInput = listInput;
    screen->delegate = listInput->delegate;
    // Nothing here sets screen->interactor before the call, so wire is left to create the plain
    // ListInteractor from this state and presenter.
    wire(screen, state, std::make_shared<ListPresenter>(std::static_pointer_cast<IListViewController>(screen)));
    // A delegate without the adaptive-presentation interface, or no delegate at all, leaves the
    // presentation controller as it was.
    if (auto owner = std::dynamic_pointer_cast<kit::AdaptivePresentationControllerDelegate>(listInput->delegate))
        screen->presentationController()->setDelegate(owner);
    return screen;
}

void ListAssembly::wire(const std::shared_ptr<ListViewController> &screen, const std::shared_ptr<ListState> &state,
                        const std::shared_ptr<IListPresenter> &presenter)
{
    // Keeps an interactor set beforehand. The Inbox's build puts an InboxListInteractor here
    // first; creating the default one regardless would lose its overrides, such as opening the
    // editor without a list lookup.
    if (!screen->interactor)
        screen->interactor = std::make_shared<ListInteractor>(state, presenter, listService, listSettingsService,
                                                              listTrackingService, localNotificationsService,
                                                              stateRestorationService, tasksService, userService);
    // Unlike the interactor, the router is set unconditionally, so one assigned before this call
    // is replaced.
    screen->router = std::make_shared<ListRouter>(transitionHandler);
    // The Inbox creates its settings controller on this context, so it has to be in place before
    // loadControllers runs.
    screen->viewContext = localStorage->persistentContainer()->viewContext();
    screen->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
}

std::shared_ptr<INavigationHandler> ListAssembly::navigationHandler()
{
    // Each call makes a new handler, which is given nothing from this assembly.
    return std::make_shared<ListNavigationHandler>();
}
