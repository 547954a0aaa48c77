#pragma once

#include "platform/dispatch/Clock.h"
#include "store/dates/DayWindow.h"

#include <optional>

// Today's window for drawing many day cells: read again once the clock leaves it, so the
// user's calendar is not read for every cell.
class TodayCache {
public:
    const DayWindow &window()
    {
        if (!window_ || !window_->contains(dispatch::now()))
            window_ = DayWindow::today();
        return *window_;
    }

private:
    std::optional<DayWindow> window_;
};
