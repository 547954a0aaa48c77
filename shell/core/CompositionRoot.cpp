/*
 * Builds the program's services on request and wires each to the ones it depends on. Long-lived
 * services sit in the DI container under a string key, and their factories call other getters
 * here, so asking for one service can create a chain of them. Module tracking services are not
 * cached: each call wraps the shared Amplitude and Firebase sinks, and for some modules the Adjust
 * sink, in a new object. What the installers supply is read when a dependent service is first
 * built, so they belong before the first resolution.
 */
#include "shell/core/CompositionRoot.h"

#include "platform/usernotifications/UserNotificationCenter.h"
#include "shell/core/AssemblyContainer.h"
#include "shell/core/StateRestorationService.h"
#include "shell/core/TransitionHandler.h"
#include "platform/usernotifications/WallClock.h"
#include "store/dates/AppCalendar.h"
#include "store/services/ListService.h"
#include "store/services/ListSettingsService.h"
#include "store/services/TasksService.h"
#include "store/services/UserService.h"
#include "shell/core/tracking/AdjustTrackingService.h"
#include "shell/core/tracking/AmplitudeTrackingService.h"
#include "shell/core/tracking/FirebaseTrackingService.h"
#include "shell/core/tracking/TasksTrackingService.h"
#include "store/services/CoreDataService.h"
#include "store/services/LocalNotificationsService.h"
#include "shell/core/tracking/AcknowledgmentsTrackingService.h"
#include "shell/core/tracking/AppearanceTrackingService.h"
#include "shell/core/tracking/CalendarPreviewTrackingService.h"
#include "shell/core/tracking/CalendarTrackingService.h"
#include "shell/core/tracking/ColorsTrackingService.h"
#include "shell/core/tracking/HomeTrackingService.h"
#include "shell/core/tracking/HomeViewSelectionTrackingService.h"
#include "shell/core/tracking/IconsTrackingService.h"
#include "shell/core/tracking/ListPreviewTrackingService.h"
#include "shell/core/tracking/ListSettingsTrackingService.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "shell/core/tracking/LocalNotificationsPreviewTrackingService.h"
#include "shell/core/tracking/NewListTrackingService.h"
#include "shell/core/tracking/NewTaskTrackingService.h"
#include "shell/core/tracking/NotesTrackingService.h"
#include "shell/core/tracking/PriorityPreviewTrackingService.h"
#include "shell/core/tracking/RepeatPreviewTrackingService.h"
#include "shell/core/tracking/SearchTrackingService.h"
#include "shell/core/tracking/SettingsTrackingService.h"
#include "shell/core/tracking/SortTrackingService.h"

// Built on the first call, and C++ guarantees that concurrent first calls still build one. A
// CompositionRoot constructed directly has its own container and shares no cached services with
// this one unless it is given the same DI.
CompositionRoot &CompositionRoot::shared()
{
    static CompositionRoot root;
    return root;
}

// The factory resolves the notification service first, so the making of that service must not ask
// for the store in turn, or the two getters would call each other without end.
std::shared_ptr<CoreDataService> CompositionRoot::localStorage()
{
    return container->singleton<std::shared_ptr<CoreDataService>>(QStringLiteral("localStorage"), [this] {
        return std::make_shared<CoreDataService>(localNotificationsService());
    });
}

std::shared_ptr<ILocalNotificationsService> CompositionRoot::localNotificationsService()
{
    // The zone provider is process-wide: once this factory has run, WallClock calls that name no
    // zone follow AppCalendar, whichever code makes them. The lambda asks AppCalendar::current()
    // at each reading, so a later change of the calendar's zone is picked up.
    return container->singleton<std::shared_ptr<LocalNotificationsService>>(QStringLiteral("localNotificationsService"), [this] {
        // Reminder triggers read wall time in the program's own calendar zone.
        usernotifications::WallClock::setTimeZoneProvider([] { return AppCalendar::current().timeZoneId(); });
        // The notificationCenter hook is consulted only while the service is being made, so a test
        // must set it before anything resolves this service, the store or a service built over the
        // store.
        auto center = notificationCenter ? notificationCenter() : usernotifications::UserNotificationCenter::current();
        auto service = std::make_shared<LocalNotificationsService>(std::move(center));
        // Done inside the factory, so the categories are registered before a caller receives the
        // service, and not again on later calls.
        service->registerCategories();
        return service;
    });
}

std::shared_ptr<ITasksService> CompositionRoot::tasksService()
{
    return container->singleton<std::shared_ptr<TasksService>>(QStringLiteral("tasksService"), [this] {
        // Separate statements fix the creation order, store before tracking. Written as arguments
        // of one call, the compiler could evaluate them in either order.
        auto store = localStorage();
        auto tracking = tasksTrackingService();
        return std::make_shared<TasksService>(std::move(store), std::move(tracking));
    });
}

std::shared_ptr<IListService> CompositionRoot::listService()
{
    return container->singleton<std::shared_ptr<ListService>>(QStringLiteral("listService"), [this] {
        // Named locals again make the store resolve before the user service.
        auto store = localStorage();
        auto user = userService();
        return std::make_shared<ListService>(std::move(store), std::move(user));
    });
}

std::shared_ptr<IListSettingsService> CompositionRoot::listSettingsService()
{
    return container->singleton<std::shared_ptr<ListSettingsService>>(QStringLiteral("listSettingsService"), [this] {
        // iconPacks_ is read when the service is first built, and is null if none were installed
        // by then. Unlike installViewHierarchy(), installIconPacks() does not reach out to a
        // service that already exists.
        return std::make_shared<ListSettingsService>(localStorage(), iconPacks_);
    });
}

std::shared_ptr<IUserService> CompositionRoot::userService()
{
    // No factory is passed, because this service takes nothing from the root.
    return container->defaultSingleton<UserService>(QStringLiteral("userService"));
}

std::shared_ptr<ITransitionHandler> CompositionRoot::transitionHandler()
{
    return container->singleton<std::shared_ptr<TransitionHandler>>(QStringLiteral("transitionHandler"), [this] {
        // The handler gets the same registry object that assemblyContainer() returns to other
        // callers. viewHierarchy_ may still be null at this point; installViewHierarchy() hands it
        // over later.
        return std::make_shared<TransitionHandler>(assemblyContainer(), viewHierarchy_);
    });
}

void CompositionRoot::installIconPacks(std::shared_ptr<const IIconPacks> iconPacks)
{
    iconPacks_ = std::move(iconPacks);
}

void CompositionRoot::installViewHierarchy(std::shared_ptr<IViewHierarchy> hierarchy)
{
    viewHierarchy_ = std::move(hierarchy);
    // The contains() test avoids creating the handler, and with it the registry, merely to update
    // it; a handler made later picks up viewHierarchy_ in its factory. The static cast is
    // unchecked and relies on transitionHandler() storing a TransitionHandler under this key, so
    // change the two together.
    if (container->contains(QStringLiteral("transitionHandler")))
        std::static_pointer_cast<TransitionHandler>(transitionHandler())->setViewHierarchy(viewHierarchy_);
}

std::shared_ptr<IAssemblyContainer> CompositionRoot::assemblyContainer()
{
    // The registry starts empty and is filled through registerAssembly().
    return container->singleton<std::shared_ptr<AssemblyContainer>>(QStringLiteral("assemblyContainer"),
                                                                     [] { return std::make_shared<AssemblyContainer>(); });
}

std::shared_ptr<IStateRestorationService> CompositionRoot::stateRestorationService()
{
    return container->defaultSingleton<StateRestorationService>(QStringLiteral("stateRestorationService"));
}

// One sink per container: tracking objects made by separate calls all report to this same
// instance.
std::shared_ptr<IAmplitudeTrackingService> CompositionRoot::amplitudeTrackingService()
{
    return container->defaultSingleton<AmplitudeTrackingService>(QStringLiteral("amplitudeTrackingService"));
}

std::shared_ptr<IFirebaseTrackingService> CompositionRoot::firebaseTrackingService()
{
    return container->defaultSingleton<FirebaseTrackingService>(QStringLiteral("firebaseTrackingService"));
}

std::shared_ptr<IAdjustTrackingService> CompositionRoot::adjustTrackingService()
{
    return container->defaultSingleton<AdjustTrackingService>(QStringLiteral("adjustTrackingService"));
}

// Each call makes a new object, but tasksService() calls this only inside its factory, so the
// cached tasks service keeps the one it was made with.
std::shared_ptr<ITasksTrackingService> CompositionRoot::tasksTrackingService()
{
    // Resolved in this order: attribution, product, usage.
    auto adjust = adjustTrackingService();
    auto amplitude = amplitudeTrackingService();
    auto firebase = firebaseTrackingService();
    return std::make_shared<TasksTrackingService>(std::move(adjust), std::move(amplitude), std::move(firebase));
}

// Two calls give two distinct objects over the same two sinks. The sinks are resolved inside the
// argument list, so which of them is created first is not fixed; code that needs an order must use
// separate statements, as tasksTrackingService() does. The other getters with two sinks work the
// same way.
std::shared_ptr<IAcknowledgmentsTrackingService> CompositionRoot::acknowledgmentsTrackingService()
{
    return std::make_shared<AcknowledgmentsTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IAppearanceTrackingService> CompositionRoot::appearanceTrackingService()
{
    return std::make_shared<AppearanceTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<ICalendarPreviewTrackingService> CompositionRoot::calendarPreviewTrackingService()
{
    return std::make_shared<CalendarPreviewTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<ICalendarTrackingService> CompositionRoot::calendarTrackingService()
{
    return std::make_shared<CalendarTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IColorsTrackingService> CompositionRoot::colorsTrackingService()
{
    return std::make_shared<ColorsTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IHomeTrackingService> CompositionRoot::homeTrackingService()
{
    return std::make_shared<HomeTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IHomeViewSelectionTrackingService> CompositionRoot::homeViewSelectionTrackingService()
{
    return std::make_shared<HomeViewSelectionTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IIconsTrackingService> CompositionRoot::iconsTrackingService()
{
    return std::make_shared<IconsTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IListPreviewTrackingService> CompositionRoot::listPreviewTrackingService()
{
    return std::make_shared<ListPreviewTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IListSettingsTrackingService> CompositionRoot::listSettingsTrackingService()
{
    // Resolved in its own statement, so the Adjust sink exists before the other two; the order
    // between those two stays open.
    auto adjust = adjustTrackingService();
    return std::make_shared<ListSettingsTrackingService>(std::move(adjust), amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IListTrackingService> CompositionRoot::listTrackingService()
{
    auto adjust = adjustTrackingService();
    return std::make_shared<ListTrackingService>(std::move(adjust), amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<ILocalNotificationsPreviewTrackingService> CompositionRoot::localNotificationsPreviewTrackingService()
{
    return std::make_shared<LocalNotificationsPreviewTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<INewListTrackingService> CompositionRoot::newListTrackingService()
{
    // Moved into the new object because the local is not needed again; the container keeps its own
    // reference to the sink.
    auto adjust = adjustTrackingService();
    return std::make_shared<NewListTrackingService>(std::move(adjust), amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<INewTaskTrackingService> CompositionRoot::newTaskTrackingService()
{
    auto adjust = adjustTrackingService();
    return std::make_shared<NewTaskTrackingService>(std::move(adjust), amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<INotesTrackingService> CompositionRoot::notesTrackingService()
{
    return std::make_shared<NotesTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IPriorityPreviewTrackingService> CompositionRoot::priorityPreviewTrackingService()
{
    return std::make_shared<PriorityPreviewTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<IRepeatPreviewTrackingService> CompositionRoot::repeatPreviewTrackingService()
{
    return std::make_shared<RepeatPreviewTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<ISearchTrackingService> CompositionRoot::searchTrackingService()
{
    return std::make_shared<SearchTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

std::shared_ptr<ISettingsTrackingService> CompositionRoot::settingsTrackingService()
{
    return std::make_shared<SettingsTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}

// The caller owns the result. Dropping it leaves the sinks alive, since the container still holds
// them.
std::shared_ptr<ISortTrackingService> CompositionRoot::sortTrackingService()
{
    return std::make_shared<SortTrackingService>(amplitudeTrackingService(), firebaseTrackingService());
}
