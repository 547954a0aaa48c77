/*
 * Declares the assembly that reuses ListAssembly's services and wiring under the module name
 * "inboxList", and replaces build and navigationHandler so that the Inbox's own types are created.
 */
#pragma once

#include "modules/tasklists/list/ListAssembly.h"

// Builds the Inbox ("inboxList"): the user list's module over the Inbox's records.
class InboxListAssembly : public ListAssembly {
public:
    InboxListAssembly(std::shared_ptr<IListService> listService, std::shared_ptr<IListSettingsService> listSettingsService,
                      std::shared_ptr<IListTrackingService> listTrackingService,
                      std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                      std::shared_ptr<CoreDataService> localStorage,
                      std::shared_ptr<IStateRestorationService> stateRestorationService,
                      std::shared_ptr<ITasksService> tasksService, std::shared_ptr<ITransitionHandler> transitionHandler,
                      std::shared_ptr<IUserService> userService);

    // The input must be an InboxListModuleInput; anything else, null included, is a fatal error.
    // The presentation style is not used.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;
};
