/*
 * Builds the app's feature modules and puts them in the container's assembly registry. Each table
 * row pairs a module name with a build function, and the table is copied into a member when the
 * delegate is constructed, so the functions run only once registerAssemblies walks it. That walk
 * builds the search assembly ahead of the rest, passes it to the other builds, gathers the results
 * in row order and gives them to registerInOrder. Setup calls it after the store has been opened,
 * and many rows ask for that store.
 */
#include "app/AppDelegate.h"

#include "modules/settings/acknowledgments/AcknowledgmentsAssembly.h"
#include "modules/settings/appearance/AppearanceAssembly.h"
#include "modules/calendar/calendar/CalendarAssembly.h"
#include "modules/calendar/calendarPreview/CalendarPreviewAssembly.h"
#include "modules/settings/colors/ColorsAssembly.h"
#include "modules/editor/customRepeat/CustomRepeatAssembly.h"
#include "modules/home/home/HomeAssembly.h"
#include "modules/home/homeViewSelection/HomeViewSelectionAssembly.h"
#include "modules/settings/icons/IconsAssembly.h"
#include "modules/tasklists/inboxList/InboxListAssembly.h"
#include "modules/tasklists/list/ListAssembly.h"
#include "modules/editor/listPreview/ListPreviewAssembly.h"
#include "modules/settings/listSettings/ListSettingsAssembly.h"
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewAssembly.h"
#include "modules/settings/newList/NewListAssembly.h"
#include "modules/editor/newTask/NewTaskAssembly.h"
#include "modules/editor/notes/NotesAssembly.h"
#include "modules/editor/priorityPreview/PriorityPreviewAssembly.h"
#include "modules/editor/repeatPreview/RepeatPreviewAssembly.h"
#include "modules/home/search/SearchAssembly.h"
#include "modules/settings/settings/SettingsAssembly.h"
#include "modules/settings/sort/SortAssembly.h"
#include "modules/tasklists/todayList/TodayListAssembly.h"
#include "app/HomeModuleWiring.h"

#include "shell/core/ErrorBuilder.h"
#include "shell/core/IAssemblyContainer.h"
#include "shell/core/container/ApplicationContainer.h"

#include <algorithm>

// Every module's row, in registration order: its name and how its assembly is built from the
// container (keyed services resolved, tracking services built new), Home with the search
// assembly built first.
std::vector<ModuleRegistration> AppDelegate::moduleTable()
{
    using Search = std::shared_ptr<IAssembly>;
    // Every lambda names Search as its return type because make_shared yields a pointer to the
    // concrete assembly, while all rows must share one signature. The alias serves both for that
    // result and for the search argument. Row order is registration order, so moving a row changes
    // which assembly wins if two carry the same name.
    return {
        {QStringLiteral("acknowledgments"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             // The container is asked for services here, inside the build, so creating the table
             // resolves nothing. The unnamed parameters are the module and the search assembly,
             // which this row does not need.
             return std::make_shared<AcknowledgmentsAssembly>(c.acknowledgmentsTrackingService(), c.userService());
         }},
        {QStringLiteral("appearance"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<AppearanceAssembly>(c.appearanceTrackingService(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("calendar"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             // Two tracking services go in: the calendar's own and the one the task list modules
             // also use.
             return std::make_shared<CalendarAssembly>(c.calendarTrackingService(), c.listTrackingService(), c.localNotificationsService(), c.localStorage(), c.tasksService(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("calendarPreview"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<CalendarPreviewAssembly>(c.calendarPreviewTrackingService(), c.userService());
         }},
        {QStringLiteral("colors"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<ColorsAssembly>(c.colorsTrackingService(), c.listSettingsService(), c.localStorage(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("customRepeat"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             // The user service is the sole dependency here; unlike the other rows, no tracking
             // service is passed.
             return std::make_shared<CustomRepeatAssembly>(c.userService());
         }},
        {QStringLiteral("home"), [](const Module &, ApplicationContainer &c, const Search &search) -> Search {
             // This is the one row that reads its search argument. The cast gives null when no
             // search assembly was built or when a replaced table built some other type, and Home
             // is then constructed with that null. The links from homeModuleLinks let Home create
             // the inputs of the screens it opens.
             return std::make_shared<HomeAssembly>(c.homeTrackingService(), c.listService(), c.listSettingsService(), c.localStorage(), std::dynamic_pointer_cast<SearchAssembly>(search), c.stateRestorationService(), c.tasksService(), c.transitionHandler(), c.userService(), homeModuleLinks());
         }},
        {QStringLiteral("homeViewSelection"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<HomeViewSelectionAssembly>(c.homeViewSelectionTrackingService(), c.userService());
         }},
        {QStringLiteral("icons"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<IconsAssembly>(c.iconsTrackingService(), c.listSettingsService(), c.localStorage(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("inboxList"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<InboxListAssembly>(c.listService(), c.listSettingsService(), c.listTrackingService(), c.localNotificationsService(), c.localStorage(), c.stateRestorationService(), c.tasksService(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("list"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<ListAssembly>(c.listService(), c.listSettingsService(), c.listTrackingService(), c.localNotificationsService(), c.localStorage(), c.stateRestorationService(), c.tasksService(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("listPreview"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<ListPreviewAssembly>(c.listService(), c.listSettingsService(), c.listPreviewTrackingService(), c.userService());
         }},
        {QStringLiteral("listSettings"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<ListSettingsAssembly>(c.listService(), c.listSettingsService(), c.listSettingsTrackingService(), c.localStorage(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("localNotifications"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             // The row name is shorter than the assembly's class name, so a lookup in the table
             // has to use "localNotifications".
             return std::make_shared<LocalNotificationsPreviewAssembly>(c.listService(), c.localNotificationsPreviewTrackingService(), c.userService());
         }},
        {QStringLiteral("newList"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<NewListAssembly>(c.listService(), c.newListTrackingService(), c.userService());
         }},
        {QStringLiteral("newTask"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<NewTaskAssembly>(c.listSettingsService(), c.localNotificationsService(), c.newTaskTrackingService(), c.tasksService(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("notes"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<NotesAssembly>(c.notesTrackingService(), c.userService());
         }},
        {QStringLiteral("priorityPreview"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<PriorityPreviewAssembly>(c.priorityPreviewTrackingService(), c.userService());
         }},
        {QStringLiteral("repeatPreview"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<RepeatPreviewAssembly>(c.repeatPreviewTrackingService(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("search"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             // Search takes the list tracking service in addition to its own. The instance built
             // here is the one Home receives.
             return std::make_shared<SearchAssembly>(c.listTrackingService(), c.localNotificationsService(), c.localStorage(), c.searchTrackingService(), c.tasksService(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("settings"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<SettingsAssembly>(c.settingsTrackingService(), c.transitionHandler(), c.userService());
         }},
        {QStringLiteral("sort"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             return std::make_shared<SortAssembly>(c.listSettingsService(), c.sortTrackingService(), c.userService());
         }},
        {QStringLiteral("todayList"), [](const Module &, ApplicationContainer &c, const Search &) -> Search {
             // The same services as the inbox and list rows, except that the list service is not
             // passed.
             return std::make_shared<TodayListAssembly>(c.listSettingsService(), c.listTrackingService(), c.localNotificationsService(), c.localStorage(), c.stateRestorationService(), c.tasksService(), c.transitionHandler(), c.userService());
         }},
    };
}

// All builds finish before the first registration, so an exception thrown by a build leaves the
// registry untouched and passes to the caller.
void AppDelegate::registerAssemblies()
{
    // Reads the member, not moduleTable(), so a table replaced before setup takes effect. The
    // reference also keeps the iterators below pointing into one unchanged vector.
    const std::vector<ModuleRegistration> &table = modules;
    // Home holds the search assembly and builds its embedded search screen through it, so it
    // is built first and the same value is registered under "search".
    const auto searchRow = std::find_if(table.begin(), table.end(),
                                        [](const ModuleRegistration &row) { return row.name == QLatin1String("search"); });
    // Stays null when the table has no search row, when that row has no build function, or when
    // the build returns null. The other rows are still built, with null as their search argument.
    std::shared_ptr<IAssembly> searchAssembly;
    // The end check must come first, since the iterator may not be dereferenced there. The build
    // gets nullptr for search because no search assembly exists yet.
    if (searchRow != table.end() && searchRow->build)
        searchAssembly = searchRow->build(Module::registered(searchRow->name), applicationDIContainer, nullptr);

    // Collects the results in row order, although search was built out of turn. In the standard
    // table Home is row 7 and search row 20: search is built first, Home receives it at row 7, and
    // it is still registered in the twentieth place.
    std::vector<std::shared_ptr<IAssembly>> assemblies;
    // An explicit iterator is used so that a row can be compared with searchRow by position. If no
    // search row was found, searchRow equals end() and no row matches.
    for (auto row = table.begin(); row != table.end(); ++row) {
        if (row == searchRow) {
            // Reuses the assembly built above. Building the row again would leave Home holding a
            // different object from the registered one.
            if (searchAssembly)
                assemblies.push_back(searchAssembly);
        } else if (row->build) {
            // A row whose build returns null is left out, so registerInOrder receives no null
            // pointers from here.
            if (auto assembly = row->build(Module::registered(row->name), applicationDIContainer, searchAssembly))
                assemblies.push_back(std::move(assembly));
        }
    }
    // The registry belongs to the container this delegate was constructed over, so a delegate over
    // another container fills that one's registry.
    registerInOrder(*applicationDIContainer.assemblyContainer(), assemblies);
}

void AppDelegate::registerInOrder(IAssemblyContainer &registry, const std::vector<std::shared_ptr<IAssembly>> &assemblies)
{
    // The try sits inside the loop so that a refusal costs one assembly only. Given A, a second A
    // and B, the first A and B end up registered.
    for (const auto &assembly : assemblies) {
        try {
            // Only ErrorBuilder counts as a refusal. Any other exception leaves the function, and
            // the assemblies after this one are not registered.
            registry.registerAssembly(assembly);
        } catch (const ErrorBuilder &) {
            // A second assembly under a name already present: the first one stays.
        }
    }
}
