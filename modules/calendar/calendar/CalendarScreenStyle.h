#pragma once

#include "platform/kit/text/Label.h"

#include <QPointer>

#include <vector>

// Steps both calendar screens share.
namespace calendarscreen {

// Weekday header: the very short stand-alone names from the user's first weekday, one per column.
void setupWeekdayLabels(const std::vector<QPointer<kit::Label>> &labels);

}  // namespace calendarscreen
