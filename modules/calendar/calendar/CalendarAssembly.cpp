/*
 * Puts the calendar screen together. The view controller comes from the nib registry, then the
 * state, presenter, interactor and router are made and attached to it. Requests go from the screen
 * to the interactor, whose results go to the presenter, and the presenter is given the screen as
 * its view. Services are shared between builds, while these screen objects are new each time.
 */
#include "modules/calendar/calendar/CalendarAssembly.h"

#include "modules/calendar/calendar/CalendarInteractor.h"
#include "modules/calendar/calendar/CalendarModuleInput.h"
#include "modules/calendar/calendar/CalendarPresenter.h"
#include "modules/calendar/calendar/CalendarRouter.h"
#include "modules/calendar/calendar/CalendarState.h"
#include "modules/calendar/calendar/CalendarViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/views/UiStyle.h"

// The requested presentation style is ignored; the device decides below. Null input, or input of
// another type, fails the cast and is fatal.
std::shared_ptr<kit::ViewController> CalendarAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    auto moduleInput = std::dynamic_pointer_cast<CalendarModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Has to come before the lookup by name that follows.
    CalendarViewController::registerStoryboard();
    auto screen = kit::NibRegistry::shared().instantiateInitialViewController<CalendarViewController>(
        QStringLiteral("Calendar"), QStringLiteral("CalendarViewController"));
    screen->moduleInput = moduleInput;
    auto state = std::make_shared<CalendarState>();
    // The order is fixed by what each object needs: the presenter takes the screen, and the
    // interactor takes the presenter.
    auto presenter = std::make_shared<CalendarPresenter>(std::static_pointer_cast<ICalendarViewController>(screen));
    screen->interactor = std::make_shared<CalendarInteractor>(state, presenter, calendarTrackingService, listTrackingService,
                                                              localNotificationsService, tasksService);
    screen->router = std::make_shared<CalendarRouter>(transitionHandler);
    screen->viewContext = localStorage->persistentContainer()->viewContext();
    screen->setModalPresentationStyle(uistyle::isTablet() ? kit::ModalPresentationStyle::pageSheet : kit::ModalPresentationStyle::automatic);
    screen->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return screen;
}

std::shared_ptr<INavigationHandler> CalendarAssembly::navigationHandler()
{
    // Throws on every call, so this screen can be reached only through build.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
