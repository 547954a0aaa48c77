/*
 * Holds the day the panel starts with; default construction leaves it empty, so no day is
 * selected.
 */
#pragma once

#include "platform/foundation/Date.h"

#include <optional>

class CalendarPreviewState {
public:
    explicit CalendarPreviewState(std::optional<foundation::Date> selectedDate = std::nullopt) : selectedDate(std::move(selectedDate)) {}
    std::optional<foundation::Date> selectedDate;
};
