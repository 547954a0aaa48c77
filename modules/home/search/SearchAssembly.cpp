/*
 * Builds the search screen from the services handed over at construction. The view is created from
 * its storyboard first, then gets an interactor with its presenter, a router around the transition
 * handler, the store context and the input. Each call of build makes a new view, presenter,
 * interactor and router, while the services are shared between them.
 */
#include "modules/home/search/SearchAssembly.h"

#include "modules/home/search/SearchInteractor.h"
#include "modules/home/search/SearchModuleInput.h"
#include "modules/home/search/SearchPresenter.h"
#include "modules/home/search/SearchRouter.h"
#include "modules/home/search/SearchViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "store/services/CoreDataService.h"
#include "ui/InterfaceKitNibs.h"

// The module is looked up once here and kept in module_, so its name has to be known to
// Module::registered by the time the assembly is created.
SearchAssembly::SearchAssembly(std::shared_ptr<IListTrackingService> listTrackingService,
                               std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                               std::shared_ptr<CoreDataService> localStorage,
                               std::shared_ptr<ISearchTrackingService> searchTrackingService,
                               std::shared_ptr<ITasksService> tasksService,
                               std::shared_ptr<ITransitionHandler> transitionHandler,
                               std::shared_ptr<IUserService> userService)
    : listTrackingService(std::move(listTrackingService)), localNotificationsService(std::move(localNotificationsService)),
      localStorage(std::move(localStorage)), searchTrackingService(std::move(searchTrackingService)),
      tasksService(std::move(tasksService)), transitionHandler(std::move(transitionHandler)),
      userService(std::move(userService)), module_(Module::registered(QStringLiteral("search")))
{
}

std::shared_ptr<kit::ViewController> SearchAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // Narrowed to the concrete type because the view keeps a SearchModuleInput; a null or foreign
    // input stops the program before any view is made.
    const auto moduleInput = std::dynamic_pointer_cast<SearchModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("Wrong module input for SearchAssembly"));

    // Both registrations come before the instantiation below, which looks the storyboard up by
    // name.
    registerInterfaceKitNibs();
    SearchViewController::registerStoryboard();
    const auto view = kit::NibRegistry::shared().instantiateInitialViewController<SearchViewController>(
        QStringLiteral("Search"), SearchViewController::className());

    // The presenter gets the view weakly, because the view will own the interactor that is handed
    // this presenter.
    const auto presenter = std::make_shared<SearchPresenter>(std::weak_ptr<ISearchViewController>(view));
    view->interactor = std::make_shared<SearchInteractor>(presenter, listTrackingService, localNotificationsService,
                                                          searchTrackingService, tasksService);
    view->router = std::make_shared<SearchRouter>(transitionHandler);
    // The screen gets the container's own view context and not a new one, so it works on the same
    // objects as other users of that context.
    view->viewContext = localStorage->persistentContainer()->viewContext();
    view->moduleInput = moduleInput;
    // Set before the view is returned, so the stored appearance already applies when the screen is
    // first shown.
    view->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return view;
}

std::shared_ptr<INavigationHandler> SearchAssembly::navigationHandler()
{
    // Search has no navigation handler either, so asking for one ends in an exception.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
