/*
 * The calls by which the editor's view drives the editing of one task: load it, change one field
 * at a time, ask for the data of a picker, save. Apart from hasUnsavedChanges they return nothing,
 * and NewTaskInteractor answers through the presenter instead.
 */
#pragma once

#include "modules/editor/newTask/NewTaskDTO.h"
#include "store/model/PriorityType.h"

#include <QString>

#include <optional>

class INewTaskInteractor {
public:
    virtual ~INewTaskInteractor() = default;
    // Comes first: until a task is loaded or created, NewTaskInteractor ignores the updates and
    // the save.
    virtual void loadData() = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
    // The title travels with the save because, unlike the other fields, it has no update call of
    // its own.
    virtual void saveTask(const QString &title) = 0;
    virtual void updateTaskSelectedDate(const NewTaskDTO::UpdateTaskSelectedDate::Request &request) = 0;
    virtual void updateTaskSelectedTime(const NewTaskDTO::UpdateTaskSelectedTime::Request &request) = 0;
    virtual void updateTaskRepeatPeriod(const NewTaskDTO::UpdateTaskRepeatPeriod::Request &request) = 0;
    virtual void updateTaskNotes(const std::optional<QString> &text) = 0;
    virtual void updateTaskPriority(PriorityType priority) = 0;
    virtual void updateTaskList(const NewTaskDTO::UpdateTaskList::Request &request) = 0;
    virtual void prepareOpenCalendarPreview() = 0;
    virtual void prepareOpenLocalNotificationsPreview() = 0;
    virtual void prepareOpenRepeatPeriodPreview() = 0;
    virtual void prepareOpenNotes() = 0;
    virtual void prepareOpenPriorityPreview() = 0;
    virtual void prepareOpenListPreview() = 0;
    // The user typed into the title.
    virtual void titleDidChange() = 0;
    // Whether something the user entered would be lost by closing now.
    virtual bool hasUnsavedChanges() const = 0;
};
