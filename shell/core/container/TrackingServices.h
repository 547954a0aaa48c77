/*
 * Abstract getters that hand out one narrow tracking interface per subject, so a consumer need not
 * hold a raw sink. The sinks are named in TrackingDependencies, which TrackingDIContainer joins
 * with this class. Two tracking getters live elsewhere: the one for tasks among the tasks area's
 * dependencies, and the one for the notifications preview among the notifications area's services.
 */
#pragma once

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
#include "shell/core/tracking/INewListTrackingService.h"
#include "shell/core/tracking/INewTaskTrackingService.h"
#include "shell/core/tracking/INotesTrackingService.h"
#include "shell/core/tracking/IPriorityPreviewTrackingService.h"
#include "shell/core/tracking/IRepeatPreviewTrackingService.h"
#include "shell/core/tracking/ISearchTrackingService.h"
#include "shell/core/tracking/ISettingsTrackingService.h"
#include "shell/core/tracking/ISortTrackingService.h"

#include <memory>

// The services of the tracking area.
class TrackingServices {
public:
    // Virtual, so that deleting a container through this base runs the concrete destructor.
    virtual ~TrackingServices() = default;
    // As with the getters below, a container that leaves this one undefined stays abstract and
    // cannot be created.
    virtual std::shared_ptr<IAcknowledgmentsTrackingService> acknowledgmentsTrackingService() = 0;
    virtual std::shared_ptr<IAppearanceTrackingService> appearanceTrackingService() = 0;
    // Kept apart from calendarTrackingService(), so the two can be bound to different services.
    virtual std::shared_ptr<ICalendarPreviewTrackingService> calendarPreviewTrackingService() = 0;
    virtual std::shared_ptr<ICalendarTrackingService> calendarTrackingService() = 0;
    virtual std::shared_ptr<IColorsTrackingService> colorsTrackingService() = 0;
    virtual std::shared_ptr<IHomeTrackingService> homeTrackingService() = 0;
    virtual std::shared_ptr<IHomeViewSelectionTrackingService> homeViewSelectionTrackingService() = 0;
    virtual std::shared_ptr<IIconsTrackingService> iconsTrackingService() = 0;
    virtual std::shared_ptr<IListPreviewTrackingService> listPreviewTrackingService() = 0;
    // Not the same as listSettingsService() of the settings area, which returns a different
    // interface.
    virtual std::shared_ptr<IListSettingsTrackingService> listSettingsTrackingService() = 0;
    virtual std::shared_ptr<IListTrackingService> listTrackingService() = 0;
    virtual std::shared_ptr<INewListTrackingService> newListTrackingService() = 0;
    virtual std::shared_ptr<INewTaskTrackingService> newTaskTrackingService() = 0;
    virtual std::shared_ptr<INotesTrackingService> notesTrackingService() = 0;
    virtual std::shared_ptr<IPriorityPreviewTrackingService> priorityPreviewTrackingService() = 0;
    virtual std::shared_ptr<IRepeatPreviewTrackingService> repeatPreviewTrackingService() = 0;
    virtual std::shared_ptr<ISearchTrackingService> searchTrackingService() = 0;
    virtual std::shared_ptr<ISettingsTrackingService> settingsTrackingService() = 0;
    // ApplicationContainer declares the getters of this class again with override, so a renamed or
    // removed getter here stops that class from compiling until it is changed too.
    virtual std::shared_ptr<ISortTrackingService> sortTrackingService() = 0;
};
