/*
 * Receives the interactor's results and readies them for the view: the task's values, the data
 * each picker opens with, and the outcome of a save.
 */
#pragma once

#include "modules/editor/newTask/NewTaskDTO.h"

class INewTaskPresenter {
public:
    virtual ~INewTaskPresenter() = default;
    // Separate from presentTask, which runs after each field update: the typed title reaches the
    // task only on save, so showing the stored one then would overwrite the user's text.
    virtual void presentTitle(const NewTaskDTO::TaskValues &task) = 0;
    virtual void presentTask(const NewTaskDTO::Task::Response &response) = 0;
    virtual void presentPrepareOpenCalendarPreview(const NewTaskDTO::PrepareOpenCalendarPreview::Response &response) = 0;
    // The response carries the permission answer, which the matching view model leaves out.
    virtual void presentPrepareOpenLocalNotificationsPreview(
        const NewTaskDTO::PrepareOpenLocalNotificationsPreview::Response &response) = 0;
    virtual void presentPrepareOpenRepeatPeriodPreview(const NewTaskDTO::PrepareOpenRepeatPeriodPreview::Response &response) = 0;
    virtual void presentPrepareOpenNotes(const NewTaskDTO::PrepareOpenNotes::Response &response) = 0;
    virtual void presentPrepareOpenPriorityPreview(const NewTaskDTO::PrepareOpenPriorityPreview::Response &response) = 0;
    virtual void presentPrepareOpenListPreview(const NewTaskDTO::PrepareOpenListPreview::Response &response) = 0;
    virtual void presentSaved() = 0;
    // The store refused the save; the editor stays open with what the user entered.
    virtual void presentSaveFailed(const QString &message) = 0;
};
