#pragma once

#include "modules/common/rowactions/SwipeActionsDTO.h"

#include <memory>

class ILocalNotificationsService;
class IListTrackingService;
class ISwipeActionsPresentable;
class ITasksService;

// The interactor side of the task-row actions. Every operation has its one implementation here;
// a screen's interactor only supplies the four services (the accessors are named apart from
// the screen's own fields of the same meaning).
class ISwipeActionsInteractable {
public:
    virtual ~ISwipeActionsInteractable() = default;

    virtual std::shared_ptr<ISwipeActionsPresentable> rowActionsPresenter() const = 0;
    virtual std::shared_ptr<IListTrackingService> rowActionsListTrackingService() const = 0;
    virtual std::shared_ptr<ILocalNotificationsService> rowActionsLocalNotificationsService() const = 0;
    // Shared with ITasksActionsInteractable: one override serves both.
    virtual std::shared_ptr<ITasksService> rowActionsTasksService() const = 0;

    virtual void prepareOpenCalendarPreview(const SwipeActionsDTO::PrepareOpenCalendarPreview::Request &request);
    // Asks for authorisation every time, then reads the settings: the picker opens only when
    // notifications are authorised, otherwise the permission alert is shown.
    virtual void prepareOpenLocalNotificationsPreview(const SwipeActionsDTO::PrepareOpenLocalNotificationsPreview::Request &request);
    virtual void prepareOpenRepeatPreview(const SwipeActionsDTO::PrepareOpenRepeatPreview::Request &request);
    virtual void prepareOpenNotes(const SwipeActionsDTO::PrepareOpenNotes::Request &request);
    virtual void prepareOpenPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::Request &request);
    // No confirmation and no undo: the task and its pending reminder go in a background task;
    // returns at once.
    virtual void removeTask(const SwipeActionsDTO::RemoveTask::Request &request);
};
