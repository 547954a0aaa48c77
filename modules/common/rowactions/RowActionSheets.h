#pragma once

#include "modules/common/rowactions/SwipeActionsDTO.h"

#include <concepts>
#include <memory>

class ISwipeActionsViewable;
class ITasksActionsViewable;
class PanelTransition;

namespace kit {
class ViewController;
class ViewControllerTransitioningDelegate;
}  // namespace kit

// What a row's hover buttons open on a screen with task rows: the five pickers as sheets over
// the screen, which takes their answers, and the alert shown when reminders are not allowed.
// The screen owns it and forwards its ISwipeActionsViewable display calls here in a line; the
// router and the two panels are the ones the screen gives through that interface.
class RowActionSheets {
public:
    // The screen that owns this object: the sheets are presented over it and it is the pickers'
    // delegate. A screen that is not all three does not compile.
    template <class Screen>
    requires std::derived_from<Screen, kit::ViewController> && std::derived_from<Screen, ISwipeActionsViewable> &&
        std::derived_from<Screen, ITasksActionsViewable>
    explicit RowActionSheets(Screen &screen)
        : RowActionSheets(screen, screen, screen)
    {}
    RowActionSheets(const RowActionSheets &) = delete;
    RowActionSheets &operator=(const RowActionSheets &) = delete;

    void openCalendarPreview(const SwipeActionsDTO::PrepareOpenCalendarPreview::ViewModel &viewModel) const;
    void openLocalNotificationsPreview(const SwipeActionsDTO::PrepareOpenLocalNotificationsPreview::ViewModel &viewModel) const;
    void openRepeatPreview(const SwipeActionsDTO::PrepareOpenRepeatPreview::ViewModel &viewModel) const;
    void openNotes(const SwipeActionsDTO::PrepareOpenNotes::ViewModel &viewModel) const;
    void openPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::ViewModel &viewModel) const;
    // The alert's settings button opens the desktop's notification settings; the alert has that
    // button only where the desktop has such settings.
    void showNotificationsPermissionAlert() const;

private:
    RowActionSheets(kit::ViewController &screen, const ISwipeActionsViewable &wiring, ITasksActionsViewable &answers);

    // The screen as the pickers' delegate, sharing the screen's ownership.
    std::shared_ptr<ITasksActionsViewable> pickerDelegate() const;
    // None on the tablet idiom (the desktop always answers tablet); otherwise the given panel.
    static std::shared_ptr<kit::ViewControllerTransitioningDelegate> forIdiom(const std::shared_ptr<PanelTransition> &panel);

    kit::ViewController &screen_;
    const ISwipeActionsViewable &wiring_;
    ITasksActionsViewable &answers_;
};
