/*
 * Carries calendar responses to the screen through a weak reference. Each call locks it for its
 * own duration, so a response that arrives after the screen is gone is dropped.
 */
#pragma once

#include "modules/calendar/calendar/ICalendarPresenter.h"
#include "modules/calendar/calendar/ICalendarViewController.h"

#include <memory>

class CalendarPresenter final : public ICalendarPresenter {
public:
    explicit CalendarPresenter(std::weak_ptr<ICalendarViewController> view) : view(std::move(view)) {}

    /* Null once the screen is gone. */
    std::shared_ptr<ISwipeActionsViewable> rowActionsView() const override { return view.lock(); }
    void presentPrepareOpenNewTask(const CalendarDTO::PrepareOpenNewTask::Response &response) override
    {
        /* The source "calendar" is added here and travels on to the new-task input. */
        if (auto v = view.lock())
            v->displayPrepareOpenNewTask({response.taskId, QStringLiteral("calendar")});
    }
    void presentReminderDates(const std::vector<foundation::Date> &dates) override
    {
        if (auto v = view.lock())
            v->displayReminderDates(dates);
    }
    void presentRequestReview() override
    {
        if (auto v = view.lock())
            v->displayRequestReview();
    }

    std::weak_ptr<ICalendarViewController> view;
};
