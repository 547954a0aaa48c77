/*
 * Joins eight area interfaces into one abstract class, so that a single concrete container can be
 * passed wherever one area's dependencies or services are expected. One override satisfies the
 * same getter in several bases, which is how a service offered by one area becomes what another is
 * built from. diContainer() is not declared again: the areas share DIContainable as a virtual
 * base, so it is already one member, and the concrete class must still define it.
 */
#pragma once

#include "shell/core/container/CommonDIContainer.h"
#include "shell/core/container/ExternalTrackingDIContainer.h"
#include "shell/core/container/ListsDIContainer.h"
#include "shell/core/container/NavigationDIContainer.h"
#include "shell/core/container/NotificationsDIContainer.h"
#include "shell/core/container/SettingsDIContainer.h"
#include "shell/core/container/TasksDIContainer.h"
#include "shell/core/container/TrackingDIContainer.h"

// Every service of the program, by area. Each getter is declared once more here so that a
// getter shared by two areas (the store, the user preferences, the sinks) is one name to callers.
class ApplicationContainer : public CommonDIContainer,
                             public ExternalTrackingDIContainer,
                             public ListsDIContainer,
                             public NavigationDIContainer,
                             public NotificationsDIContainer,
                             public SettingsDIContainer,
                             public TasksDIContainer,
                             public TrackingDIContainer {
public:
    // Deleting through any of the area bases reaches the concrete container's destructor, since
    // each of them has a virtual one.
    ~ApplicationContainer() override = default;

    // Needed by the common area and offered by the notifications area.
    std::shared_ptr<ILocalNotificationsService> localNotificationsService() override = 0;
    // Five areas name this getter: common offers it, while lists, notifications, settings and
    // tasks are built from it.
    std::shared_ptr<CoreDataService> localStorage() override = 0;
    // Offered by both common and settings, and needed by lists; one implementation answers for all
    // three.
    std::shared_ptr<IUserService> userService() override = 0;
    std::shared_ptr<IStateRestorationService> stateRestorationService() override = 0;
    // This sink and the next two are offered by the external tracking area and needed by the
    // tracking area.
    std::shared_ptr<IAmplitudeTrackingService> amplitudeTrackingService() override = 0;
    std::shared_ptr<IFirebaseTrackingService> firebaseTrackingService() override = 0;
    std::shared_ptr<IAdjustTrackingService> adjustTrackingService() override = 0;
    std::shared_ptr<IListService> listService() override = 0;
    std::shared_ptr<IAssemblyContainer> assemblyContainer() override = 0;
    std::shared_ptr<ITransitionHandler> transitionHandler() override = 0;
    // Comes from the notifications area, not from the tracking area.
    std::shared_ptr<ILocalNotificationsPreviewTrackingService> localNotificationsPreviewTrackingService() override = 0;
    std::shared_ptr<IListSettingsService> listSettingsService() override = 0;
    // Reaches this class through the tasks area's dependencies; no area lists it among its
    // services.
    std::shared_ptr<ITasksTrackingService> tasksTrackingService() override = 0;
    std::shared_ptr<ITasksService> tasksService() override = 0;
    // From here to the end the getters come from the tracking area alone, so calling them would be
    // unambiguous even without this second declaration.
    std::shared_ptr<IAcknowledgmentsTrackingService> acknowledgmentsTrackingService() override = 0;
    std::shared_ptr<IAppearanceTrackingService> appearanceTrackingService() override = 0;
    std::shared_ptr<ICalendarPreviewTrackingService> calendarPreviewTrackingService() override = 0;
    std::shared_ptr<ICalendarTrackingService> calendarTrackingService() override = 0;
    std::shared_ptr<IColorsTrackingService> colorsTrackingService() override = 0;
    std::shared_ptr<IHomeTrackingService> homeTrackingService() override = 0;
    std::shared_ptr<IHomeViewSelectionTrackingService> homeViewSelectionTrackingService() override = 0;
    std::shared_ptr<IIconsTrackingService> iconsTrackingService() override = 0;
    std::shared_ptr<IListPreviewTrackingService> listPreviewTrackingService() override = 0;
    std::shared_ptr<IListSettingsTrackingService> listSettingsTrackingService() override = 0;
    std::shared_ptr<IListTrackingService> listTrackingService() override = 0;
    std::shared_ptr<INewListTrackingService> newListTrackingService() override = 0;
    std::shared_ptr<INewTaskTrackingService> newTaskTrackingService() override = 0;
    std::shared_ptr<INotesTrackingService> notesTrackingService() override = 0;
    std::shared_ptr<IPriorityPreviewTrackingService> priorityPreviewTrackingService() override = 0;
    std::shared_ptr<IRepeatPreviewTrackingService> repeatPreviewTrackingService() override = 0;
    std::shared_ptr<ISearchTrackingService> searchTrackingService() override = 0;
    std::shared_ptr<ISettingsTrackingService> settingsTrackingService() override = 0;
    std::shared_ptr<ISortTrackingService> sortTrackingService() override = 0;
};
