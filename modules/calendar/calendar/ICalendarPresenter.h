/*
 * The step between calendar logic and screen: the present methods here match the display methods
 * of ICalendarViewController by name, with a Response going in where the screen takes a ViewModel.
 */
#pragma once

#include "modules/calendar/calendar/CalendarDTO.h"
#include "modules/common/rowactions/ISwipeActionsPresentable.h"

#include <vector>

class ICalendarPresenter : public ISwipeActionsPresentable {
public:
    ~ICalendarPresenter() override = default;
    virtual void presentPrepareOpenNewTask(const CalendarDTO::PrepareOpenNewTask::Response &response) = 0;
    virtual void presentReminderDates(const std::vector<foundation::Date> &dates) = 0;
    virtual void presentRequestReview() = 0;
};
