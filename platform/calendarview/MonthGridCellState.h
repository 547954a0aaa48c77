#pragma once

#include "platform/calendarview/MonthGridSelectionOrigin.h"
#include "platform/calendarview/MonthGridWeekday.h"
#include "platform/foundation/Date.h"

#include <QString>

#include <optional>

// What a day cell shows, handed with every cell and selection callback.
struct MonthGridCellState {
    QString dayText;
    bool isSelected = false;
    // False for the days of the neighbouring months that fill the page.
    bool belongsToShownMonth = false;
    // The start of the day in the configured calendar.
    foundation::Date date;
    MonthGridWeekday weekday = MonthGridWeekday::sunday;
    // Set in selection callbacks only.
    std::optional<MonthGridSelectionOrigin> selectionOrigin;
};
