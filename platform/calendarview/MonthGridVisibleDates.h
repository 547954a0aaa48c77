#pragma once

#include "platform/foundation/Date.h"
#include "platform/kit/lists/IndexPath.h"

#include <utility>
#include <vector>

// The dates of the page on show.
struct MonthGridVisibleDates {
    // The page's own month in calendar order: the first pair holds day 1.
    std::vector<std::pair<foundation::Date, kit::IndexPath>> monthDates;
};
