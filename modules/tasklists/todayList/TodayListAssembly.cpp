/*
 * Puts the Today screen together from its storyboard and hands the parts to each other. The screen
 * owns its interactor and router, the interactor owns the presenter, and the presenter refers back
 * to the screen weakly, so the group forms no ownership cycle. The screen has to exist before the
 * presenter, and its fields have to be filled before its view loads, because viewDidLoad stops the
 * program without a module input and copies the interactor there.
 */
#include "modules/tasklists/todayList/TodayListAssembly.h"

#include "modules/tasklists/todayList/TodayListInteractor.h"
#include "modules/tasklists/todayList/TodayListModuleInput.h"
#include "modules/tasklists/todayList/TodayListNavigationHandler.h"
#include "modules/tasklists/todayList/TodayListPresenter.h"
#include "modules/tasklists/todayList/TodayListRouter.h"
#include "modules/tasklists/todayList/TodayListState.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/presentation/PresentationController.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/services/CoreDataService.h"

// The parameters carry the members' names: inside the parentheses of the initialiser list a name
// means the parameter, which is moved into the member.
TodayListAssembly::TodayListAssembly(std::shared_ptr<IListSettingsService> listSettingsService,
                                     std::shared_ptr<IListTrackingService> listTrackingService,
                                     std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                                     std::shared_ptr<CoreDataService> localStorage,
                                     std::shared_ptr<IStateRestorationService> stateRestorationService,
                                     std::shared_ptr<ITasksService> tasksService,
                                     std::shared_ptr<ITransitionHandler> transitionHandler,
                                     std::shared_ptr<IUserService> userService)
    : listSettingsService(std::move(listSettingsService)), listTrackingService(std::move(listTrackingService)),
      localNotificationsService(std::move(localNotificationsService)), localStorage(std::move(localStorage)),
      stateRestorationService(std::move(stateRestorationService)), tasksService(std::move(tasksService)),
      transitionHandler(std::move(transitionHandler)), userService(std::move(userService))
{
}

std::shared_ptr<kit::ViewController> TodayListAssembly::build(const std::shared_ptr<ModuleInput> &input,
                                                              ModulePresentationStyle)
{
    // The cast gives null both for a null input and for an input of another type, so either one
    // ends in the fatal error.
    const auto todayInput = std::dynamic_pointer_cast<TodayListModuleInput>(input);
    if (!todayInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));

    // Registration comes first because the next call looks the storyboard up by its name;
    // repeating it on later builds changes nothing.
    TodayListViewController::registerStoryboard();
    const auto screen = kit::NibRegistry::shared().instantiateInitialViewController<TodayListViewController>(
        TodayListViewController::storyboardName(), QStringLiteral("TodayListViewController"));

    auto presenter = std::make_shared<TodayListPresenter>(std::static_pointer_cast<ITodayListViewController>(screen));
    // Each build gets its own state, so an undo remembered by one Today screen is not seen by
    // another.
    auto state = std::make_shared<TodayListState>();
    auto interactor = std::make_shared<TodayListInteractor>(state, presenter, listSettingsService, listTrackingService,
                                                            localNotificationsService, stateRestorationService,
                                                            tasksService, userService);
    auto router = std::make_shared<TodayListRouter>(transitionHandler);

    screen->interactor = interactor;
    screen->router = router;
    screen->moduleInput = todayInput;
    // The fetched results controllers of the screen read from this context.
    screen->viewContext = localStorage->persistentContainer()->viewContext();
    // Copied as a weak pointer, so the screen does not keep its opener alive.
    screen->delegate = todayInput->delegate;
    // A swipe-away of a presented Today screen reaches its owner.
    if (auto owner = std::dynamic_pointer_cast<kit::AdaptivePresentationControllerDelegate>(todayInput->delegate.lock()))
        screen->presentationController()->setDelegate(owner);

    screen->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return screen;
}

std::shared_ptr<INavigationHandler> TodayListAssembly::navigationHandler()
{
    // The handler has no state, so a new one is made for each request.
    return std::make_shared<TodayListNavigationHandler>();
}
