/*
 * Assembles the home screen: it checks the input, creates the view from its storyboard, and
 * connects state, presenter, interactor and router around it. It then builds the search screen
 * through its own assembly and embeds it in the home view. The presenter gets the view weakly
 * while the view owns the interactor, so the parts do not keep each other alive in a circle. The
 * links are read during the build, so they have to be set before it.
 */
#include "modules/home/home/HomeAssembly.h"

#include "modules/home/home/HomeInteractor.h"
#include "modules/home/home/HomeModuleInput.h"
#include "modules/home/home/HomePresenter.h"
#include "modules/home/home/HomeRouter.h"
#include "modules/home/home/HomeState.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/home/search/SearchAssembly.h"
#include "modules/home/search/SearchModuleInput.h"
#include "modules/home/search/SearchViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "store/services/CoreDataService.h"
#include "ui/InterfaceKitNibs.h"

// Takes over the shared services without checking them; build() dereferences the local storage,
// the search assembly and the user service, so these must not be null.
HomeAssembly::HomeAssembly(std::shared_ptr<IHomeTrackingService> homeTrackingService, std::shared_ptr<IListService> listService,
                           std::shared_ptr<IListSettingsService> listSettingsService,
                           std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<SearchAssembly> searchAssembly,
                           std::shared_ptr<IStateRestorationService> stateRestorationService,
                           std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                           std::shared_ptr<IUserService> userService, HomeModuleLinks links)
    : homeTrackingService(std::move(homeTrackingService)), listService(std::move(listService)),
      listSettingsService(std::move(listSettingsService)), localStorage(std::move(localStorage)),
      searchAssembly(std::move(searchAssembly)), stateRestorationService(std::move(stateRestorationService)),
      tasksService(std::move(tasksService)), transitionHandler(std::move(transitionHandler)),
      userService(std::move(userService)), links(std::move(links)), module_(Module::registered(QStringLiteral("home")))
{
}

// The presentation style is ignored: the screen is built the same way for each of them.
std::shared_ptr<kit::ViewController> HomeAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // A null input also fails this cast and ends in the same exception as an input of the wrong
    // type.
    const auto moduleInput = std::dynamic_pointer_cast<HomeModuleInput>(input);
    if (!moduleInput)
        throw ErrorBuilder::incorrectHomeInput();

    // Nibs and storyboard have to be registered before the view is instantiated by name below.
    registerInterfaceKitNibs();
    HomeViewController::registerStoryboard();
    const auto view = kit::NibRegistry::shared().instantiateInitialViewController<HomeViewController>(
        QStringLiteral("Home"), HomeViewController::className());
    // The order follows the dependencies: the interactor needs the state and the presenter, and
    // the presenter needs the view.
    const auto state = std::make_shared<HomeState>(moduleInput->userStateSettings);
    const auto presenter = std::make_shared<HomePresenter>(std::weak_ptr<IHomeViewController>(view));
    view->interactor = std::make_shared<HomeInteractor>(state, presenter, listService, listSettingsService, tasksService,
                                                        stateRestorationService, homeTrackingService, userService);
    view->router = std::make_shared<HomeRouter>(transitionHandler, links);
    view->shownList = links.shownList;
    // The view gets the context of the persistent container directly, so the container has to be
    // available by now.
    view->viewContext = localStorage->persistentContainer()->viewContext();

    // A failing search build is thrown on as it is.
    const auto search = searchAssembly->build(std::make_shared<SearchModuleInput>(), ModulePresentationStyle::child);
    // The same object becomes both the search's screen and its delegate. A screen of another type
    // is left out, and home is still returned without it.
    if (const auto searchScreen = std::dynamic_pointer_cast<SearchViewController>(search)) {
        view->search().screen = searchScreen;
        view->search().delegate = searchScreen;
    }
    view->homeViewType = userService->homeViewType();
    // Applies the stored light or dark choice to this screen before it is handed out.
    view->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return view;
}

// This module offers no navigation handler, so callers must be ready for the exception.
std::shared_ptr<INavigationHandler> HomeAssembly::navigationHandler()
{
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
