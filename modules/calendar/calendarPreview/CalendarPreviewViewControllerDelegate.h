#pragma once

#include "platform/foundation/Date.h"

#include <QUuid>

#include <optional>

// The opener of the calendar preview hears the chosen day: a date, or no date when the day
// already shown as selected was tapped again.
class CalendarPreviewViewControllerDelegate {
public:
    virtual ~CalendarPreviewViewControllerDelegate() = default;
    virtual void calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId, const std::optional<foundation::Date> &date) = 0;
};
