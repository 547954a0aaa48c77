/*
 * The calls a calendar screen must answer, together with those of the row actions.
 * CalendarViewController implements them, and code that drives the screen through this interface
 * needs nothing of its views.
 */
#pragma once

#include "modules/calendar/calendar/CalendarDTO.h"
#include "modules/common/rowactions/ISwipeActionsViewable.h"
#include "modules/common/rowactions/ITasksActionsViewable.h"

#include <vector>

class ICalendarViewController : public ISwipeActionsViewable, public ITasksActionsViewable {
public:
    ~ICalendarViewController() override = default;
    virtual void displayPrepareOpenNewTask(const CalendarDTO::PrepareOpenNewTask::ViewModel &viewModel) = 0;
    virtual void displayReminderDates(const std::vector<foundation::Date> &dates) = 0;
    virtual void displayRequestReview() = 0;
};
