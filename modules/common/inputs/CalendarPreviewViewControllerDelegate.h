#pragma once

#include "platform/foundation/Date.h"

#include <QUuid>

#include <optional>

// Receives the day the user tapped in the date picker, or no date when the selected day was
// tapped again. The task id is the picker input's.
class CalendarPreviewViewControllerDelegate {
public:
    virtual ~CalendarPreviewViewControllerDelegate() = default;
    virtual void calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId,
                                              const std::optional<foundation::Date> &date) = 0;
};
