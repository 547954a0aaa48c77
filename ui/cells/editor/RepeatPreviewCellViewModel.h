#pragma once

#include "platform/foundation/Date.h"

#include <QString>

#include <optional>

struct RepeatPreviewCellViewModel {
    QString title;
    bool isChecked = false;
    bool isChevron = false;
    std::optional<int> index;  // for the owning screen; the cell does not read it
    std::optional<foundation::Date> reminderDate;
    bool isDateEnabled = false;
    // One of several the user ticks on and off (a weekday of a rule): a check box to a reader,
    // which says its new state in place; any other row is a list item.
    bool isToggle = false;
};
