#pragma once

#include "modules/common/rowactions/ISwipeActionsPresentable.h"

// Turns the interactor's answers into what the Today screen shows.
class ITodayListPresenter : public ISwipeActionsPresentable {
public:
    virtual ~ITodayListPresenter() = default;
    virtual void presentIllustration(int overdueCount, bool showAllTasksDidPress, bool hasTodayTasks,
                                     bool noOpenTodayTasks, bool animated) = 0;
};
