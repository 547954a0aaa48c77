/*
 * Holds the presenter's link to the screen, which it reaches for both the illustration and the row
 * actions.
 */
#pragma once

#include "modules/tasklists/todayList/ITodayListPresenter.h"
#include "modules/tasklists/todayList/ITodayListViewController.h"

#include <memory>

// Decides which empty-state illustration the Today screen shows, if any.
class TodayListPresenter final : public ITodayListPresenter {
public:
    explicit TodayListPresenter(std::weak_ptr<ITodayListViewController> view) : view(std::move(view)) {}

    void presentIllustration(int overdueCount, bool showAllTasksDidPress, bool hasTodayTasks, bool noOpenTodayTasks,
                             bool animated) override;

    std::shared_ptr<ISwipeActionsViewable> rowActionsView() const override { return view.lock(); }

    // Weak because the screen owns the interactor, which owns this presenter. It is locked for
    // each use and gives null once the screen is gone.
    std::weak_ptr<ITodayListViewController> view;
};
