#pragma once

#include "shell/core/DI.h"
#include "shell/core/container/ApplicationContainer.h"
#include "shell/core/IAssemblyContainer.h"
#include "shell/core/IStateRestorationService.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/IViewHierarchy.h"
#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/IAcknowledgmentsTrackingService.h"
#include "shell/core/tracking/IAppearanceTrackingService.h"
#include "shell/core/tracking/ICalendarPreviewTrackingService.h"
#include "shell/core/tracking/ICalendarTrackingService.h"
#include "shell/core/tracking/IColorsTrackingService.h"
#include "shell/core/tracking/IHomeTrackingService.h"
#include "shell/core/tracking/IHomeViewSelectionTrackingService.h"
#include "shell/core/tracking/IIconsTrackingService.h"
#include "shell/core/tracking/IListPreviewTrackingService.h"
#include "shell/core/tracking/IListSettingsTrackingService.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "shell/core/tracking/ILocalNotificationsPreviewTrackingService.h"
#include "shell/core/tracking/INewListTrackingService.h"
#include "shell/core/tracking/INewTaskTrackingService.h"
#include "shell/core/tracking/INotesTrackingService.h"
#include "shell/core/tracking/IPriorityPreviewTrackingService.h"
#include "shell/core/tracking/IRepeatPreviewTrackingService.h"
#include "shell/core/tracking/ISearchTrackingService.h"
#include "shell/core/tracking/ISettingsTrackingService.h"
#include "shell/core/tracking/ISortTrackingService.h"
#include "store/services/IIconPacks.h"
#include "store/services/IListService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"
#include "store/services/ITasksTrackingService.h"

namespace usernotifications { class IUserNotificationCenter; }
class CoreDataService;

#include <functional>
#include <memory>

// The one place that creates the program's services: keyed singletons built on first use,
// and module tracking services built new at each request over the shared sinks.
// Its getters are those of the eight service areas (ApplicationContainer).
class CompositionRoot final : public ApplicationContainer {
public:
    static CompositionRoot &shared();

    CompositionRoot() : container(std::make_shared<DI>()) {}
    explicit CompositionRoot(std::shared_ptr<DI> container) : container(std::move(container)) {}

    // The store object; its persistent container is built on its first read, not here.
    std::shared_ptr<CoreDataService> localStorage();
    // Registers the reminder categories right after it is created.
    std::shared_ptr<ILocalNotificationsService> localNotificationsService();
    // Over the store and a new tasks tracking service; the first resolution creates the
    // notification service, the store, the three sinks and then the service, in that order.
    std::shared_ptr<ITasksService> tasksService();
    std::shared_ptr<IListService> listService();
    // Looks the icon packs up through what installIconPacks gave (none: no pack look-ups).
    std::shared_ptr<IListSettingsService> listSettingsService();
    std::shared_ptr<IUserService> userService();
    std::shared_ptr<IAssemblyContainer> assemblyContainer();
    // Over the shared registry and the installed view hierarchy.
    std::shared_ptr<ITransitionHandler> transitionHandler();
    std::shared_ptr<IStateRestorationService> stateRestorationService();

    // Start-up installers, called by the application before anything resolves from the
    // container. The icon packs and the view hierarchy live in layers above this one.
    //
    // The icon packs the list-settings service reads (the interface kit's FeatherIconPacks).
    void installIconPacks(std::shared_ptr<const IIconPacks> iconPacks);
    // The window's view-controller hierarchy as the transition handler sees it (the kit's
    // KitViewHierarchy). Until one is installed every transition is a no-op, as with no window.
    // A handler created earlier is switched over too.
    void installViewHierarchy(std::shared_ptr<IViewHierarchy> hierarchy);

    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService();
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService();
    std::shared_ptr<IAdjustTrackingService> adjustTrackingService();

    std::shared_ptr<ITasksTrackingService> tasksTrackingService();
    std::shared_ptr<IAcknowledgmentsTrackingService> acknowledgmentsTrackingService();
    std::shared_ptr<IAppearanceTrackingService> appearanceTrackingService();
    std::shared_ptr<ICalendarPreviewTrackingService> calendarPreviewTrackingService();
    std::shared_ptr<ICalendarTrackingService> calendarTrackingService();
    std::shared_ptr<IColorsTrackingService> colorsTrackingService();
    std::shared_ptr<IHomeTrackingService> homeTrackingService();
    std::shared_ptr<IHomeViewSelectionTrackingService> homeViewSelectionTrackingService();
    std::shared_ptr<IIconsTrackingService> iconsTrackingService();
    std::shared_ptr<IListPreviewTrackingService> listPreviewTrackingService();
    std::shared_ptr<IListSettingsTrackingService> listSettingsTrackingService();
    std::shared_ptr<IListTrackingService> listTrackingService();
    std::shared_ptr<ILocalNotificationsPreviewTrackingService> localNotificationsPreviewTrackingService();
    std::shared_ptr<INewListTrackingService> newListTrackingService();
    std::shared_ptr<INewTaskTrackingService> newTaskTrackingService();
    std::shared_ptr<INotesTrackingService> notesTrackingService();
    std::shared_ptr<IPriorityPreviewTrackingService> priorityPreviewTrackingService();
    std::shared_ptr<IRepeatPreviewTrackingService> repeatPreviewTrackingService();
    std::shared_ptr<ISearchTrackingService> searchTrackingService();
    std::shared_ptr<ISettingsTrackingService> settingsTrackingService();
    std::shared_ptr<ISortTrackingService> sortTrackingService();

    std::shared_ptr<DI> diContainer() const override { return container; }

    std::shared_ptr<DI> container;
    // The centre the notification service is made with: the program's own unless replaced (tests).
    std::function<std::shared_ptr<usernotifications::IUserNotificationCenter>()> notificationCenter;

private:
    std::shared_ptr<const IIconPacks> iconPacks_;
    std::shared_ptr<IViewHierarchy> viewHierarchy_;
};
