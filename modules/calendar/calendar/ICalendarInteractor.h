/*
 * The requests the calendar screen can make, joined with both row action interfaces so that one
 * object serves the grid, the table and the rows. The requests return nothing; only the undo id
 * can be read back.
 */
#pragma once

#include "modules/calendar/calendar/CalendarDTO.h"
#include "modules/common/rowactions/ISwipeActionsInteractable.h"
#include "modules/common/rowactions/ITasksActionsInteractable.h"

class ICalendarInteractor : public ISwipeActionsInteractable, public ITasksActionsInteractable {
public:
    ~ICalendarInteractor() override = default;
    virtual void updateTask(const CalendarDTO::UpdateTask::Request &request) = 0;
    // The task an undo would reopen; set when a tick shows the banner.
    virtual void setTaskIdForUndo(const std::optional<QUuid> &taskId) = 0;
    // Empty when there is no task to reopen, so check it before use.
    virtual std::optional<QUuid> taskIdForUndo() const = 0;
    virtual void undo() = 0;
    virtual void prepareOpenNewTask(const CalendarDTO::PrepareOpenNewTask::Request &request) = 0;
    virtual void selectDate(const CalendarDTO::SelectDate::Request &request) = 0;
    virtual void fetchReminderDates() = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
