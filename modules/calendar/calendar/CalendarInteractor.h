/*
 * Declares the calendar screen's interactor, which sits between the screen and the services.
 * Besides the screen's own requests it lends its presenter and services to the row actions, and it
 * keeps the id of the task whose completion can be undone. That id lives in the shared state
 * object: it is set from outside, can be read without being changed, and is cleared by undo.
 */
#pragma once

#include "modules/calendar/calendar/CalendarState.h"
#include "modules/calendar/calendar/ICalendarInteractor.h"
#include "modules/calendar/calendar/ICalendarPresenter.h"
#include "shell/core/tracking/ICalendarTrackingService.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"

#include <memory>

class CalendarInteractor final : public ICalendarInteractor {
public:
    // The pointers are stored unchecked and used later without a test, so none of those the
    // methods call through may be null.
    CalendarInteractor(std::shared_ptr<CalendarState> state, std::shared_ptr<ICalendarPresenter> presenter,
                       std::shared_ptr<ICalendarTrackingService> calendarTrackingService,
                       std::shared_ptr<IListTrackingService> listTrackingService,
                       std::shared_ptr<ILocalNotificationsService> localNotificationsService, std::shared_ptr<ITasksService> tasksService)
        : state(std::move(state)), presenter(std::move(presenter)), calendarTrackingService(std::move(calendarTrackingService)),
          listTrackingService(std::move(listTrackingService)), localNotificationsService(std::move(localNotificationsService)),
          tasksService(std::move(tasksService))
    {
    }

    // Returning the presenter as this type works because ICalendarPresenter derives from
    // ISwipeActionsPresentable; that inheritance must stay.
    std::shared_ptr<ISwipeActionsPresentable> rowActionsPresenter() const override { return presenter; }
    std::shared_ptr<IListTrackingService> rowActionsListTrackingService() const override { return listTrackingService; }
    std::shared_ptr<ILocalNotificationsService> rowActionsLocalNotificationsService() const override { return localNotificationsService; }
    std::shared_ptr<ITasksService> rowActionsTasksService() const override { return tasksService; }
    // No event for the priority picker on this screen.
    void prepareOpenPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::Request &request) override;

    // Asks the presenter for a review prompt only if the service reports that one is due once the
    // task is ticked.
    void updateTask(const CalendarDTO::UpdateTask::Request &request) override;
    // Replaces any earlier id, so only the latest completion can be undone; an empty value
    // withdraws the undo.
    void setTaskIdForUndo(const std::optional<QUuid> &taskId) override { state->taskIdForUndo = taskId; }
    std::optional<QUuid> taskIdForUndo() const override { return state->taskIdForUndo; }
    void undo() override;
    void prepareOpenNewTask(const CalendarDTO::PrepareOpenNewTask::Request &request) override;
    void selectDate(const CalendarDTO::SelectDate::Request &request) override;
    // Ends in a presenter call even when there are no dates.
    void fetchReminderDates() override;
    void trackScreenShown(const QString &screenClass) override;

    std::shared_ptr<CalendarState> state;
    // Held strongly here, so callbacks given to a service should capture it weakly, as updateTask
    // does.
    std::shared_ptr<ICalendarPresenter> presenter;
    std::shared_ptr<ICalendarTrackingService> calendarTrackingService;
    std::shared_ptr<IListTrackingService> listTrackingService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    std::shared_ptr<ITasksService> tasksService;
};
