#include "shell/app/AppDelegate.h"

#include "shell/core/ErrorBuilder.h"
#include "shell/core/IAssemblyContainer.h"
#include "shell/core/container/ApplicationContainer.h"

#include <algorithm>

// Every module's row, in registration order. Each row names the services its assembly is
// given besides its Module (keyed services from the container, tracking services built new).
// A module's own issue fills in its `build` when the module lands, for example:
//   {"acknowledgments", [](const Module &m, ApplicationContainer &c, const auto &) {
//        return std::make_shared<AcknowledgmentsAssembly>(m, c.acknowledgmentsTrackingService(), c.userService()); }},
std::vector<ModuleRegistration> AppDelegate::moduleTable()
{
    return {
        // acknowledgmentsTrackingService, userService
        {QStringLiteral("acknowledgments"), nullptr},
        // appearanceTrackingService, transitionHandler, userService
        {QStringLiteral("appearance"), nullptr},
        // calendarTrackingService, listTrackingService, localNotificationsService, localStorage, tasksService,
        // transitionHandler, userService
        {QStringLiteral("calendar"), nullptr},
        // calendarPreviewTrackingService, userService
        {QStringLiteral("calendarPreview"), nullptr},
        // colorsTrackingService, listSettingsService, localStorage, transitionHandler, userService
        {QStringLiteral("colors"), nullptr},
        // userService
        {QStringLiteral("customRepeat"), nullptr},
        // homeTrackingService, listService, listSettingsService, localStorage, searchAssembly (the third
        // argument of build), stateRestorationService, tasksService, transitionHandler, userService
        {QStringLiteral("home"), nullptr},
        // homeViewSelectionTrackingService, userService
        {QStringLiteral("homeViewSelection"), nullptr},
        // iconsTrackingService, listSettingsService, localStorage, transitionHandler, userService
        {QStringLiteral("icons"), nullptr},
        // listService, listSettingsService, listTrackingService, localNotificationsService, localStorage,
        // stateRestorationService, tasksService, transitionHandler, userService
        {QStringLiteral("inboxList"), nullptr},
        // the same services as "inboxList"
        {QStringLiteral("list"), nullptr},
        // listService, listSettingsService, listPreviewTrackingService, userService
        {QStringLiteral("listPreview"), nullptr},
        // listService, listSettingsService, listSettingsTrackingService, localStorage, transitionHandler, userService
        {QStringLiteral("listSettings"), nullptr},
        // listService, localNotificationsPreviewTrackingService, userService
        {QStringLiteral("localNotifications"), nullptr},
        // listService, newListTrackingService, userService
        {QStringLiteral("newList"), nullptr},
        // listSettingsService, localNotificationsService, newTaskTrackingService, tasksService, transitionHandler,
        // userService
        {QStringLiteral("newTask"), nullptr},
        // notesTrackingService, userService
        {QStringLiteral("notes"), nullptr},
        // priorityPreviewTrackingService, userService
        {QStringLiteral("priorityPreview"), nullptr},
        // repeatPreviewTrackingService, transitionHandler, userService
        {QStringLiteral("repeatPreview"), nullptr},
        // listTrackingService, localNotificationsService, localStorage, searchTrackingService, tasksService,
        // transitionHandler, userService. Built before every other row; registered here.
        {QStringLiteral("search"), nullptr},
        // settingsTrackingService, transitionHandler, userService
        {QStringLiteral("settings"), nullptr},
        // listSettingsService, sortTrackingService, userService
        {QStringLiteral("sort"), nullptr},
        // listSettingsService, listTrackingService, localNotificationsService, localStorage,
        // stateRestorationService, tasksService, transitionHandler, userService
        {QStringLiteral("todayList"), nullptr},
    };
}

void AppDelegate::registerAssemblies()
{
    const std::vector<ModuleRegistration> &table = modules;
    // Home holds the search assembly and builds its embedded search screen through it, so it
    // is built first and the same value is registered under "search".
    const auto searchRow = std::find_if(table.begin(), table.end(),
                                        [](const ModuleRegistration &row) { return row.name == QLatin1String("search"); });
    std::shared_ptr<IAssembly> searchAssembly;
    if (searchRow != table.end() && searchRow->build)
        searchAssembly = searchRow->build(Module::registered(searchRow->name), applicationDIContainer, nullptr);

    std::vector<std::shared_ptr<IAssembly>> assemblies;
    for (auto row = table.begin(); row != table.end(); ++row) {
        if (row == searchRow) {
            if (searchAssembly)
                assemblies.push_back(searchAssembly);
        } else if (row->build) {
            if (auto assembly = row->build(Module::registered(row->name), applicationDIContainer, searchAssembly))
                assemblies.push_back(std::move(assembly));
        }
    }
    registerInOrder(*applicationDIContainer.assemblyContainer(), assemblies);
}

void AppDelegate::registerInOrder(IAssemblyContainer &registry, const std::vector<std::shared_ptr<IAssembly>> &assemblies)
{
    for (const auto &assembly : assemblies) {
        try {
            registry.registerAssembly(assembly);
        } catch (const ErrorBuilder &) {
            // A second assembly under a name already present: the first one stays.
        }
    }
}
