#pragma once

#include "modules/common/rowactions/SwipeActionsDTO.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class ISwipeActionsRoutable;
class ITasksActionsViewable;
class PanelTransition;

namespace kit {
class ViewController;
class ViewControllerTransitioningDelegate;
}  // namespace kit

// The view side of the task-row actions. Adopted by a screen's view controller, which also
// adopts ITasksActionsViewable: it is the controller that presents the permission alert and
// the delegate handed to every picker.
class ISwipeActionsViewable {
public:
    virtual ~ISwipeActionsViewable() = default;

    virtual std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const = 0;
    // Kept for the screen's lifetime: the 0.5 panel and the 0.8 one (repeat and priority).
    virtual std::shared_ptr<PanelTransition> rowActionsTransition() const = 0;
    virtual std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const = 0;

    virtual void displayOpenCalendarPreview(const SwipeActionsDTO::PrepareOpenCalendarPreview::ViewModel &viewModel);
    virtual void displayOpenLocalNotificationsPreview(const SwipeActionsDTO::PrepareOpenLocalNotificationsPreview::ViewModel &viewModel);
    virtual void showNotificationsPermissionAlert();
    virtual void displayOpenRepeatPreview(const SwipeActionsDTO::PrepareOpenRepeatPreview::ViewModel &viewModel);
    virtual void displayOpenNotes(const SwipeActionsDTO::PrepareOpenNotes::ViewModel &viewModel);
    virtual void displayOpenPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::ViewModel &viewModel);
    // The alert's settings button: opens the desktop's notification settings. The alert has
    // that button only where the desktop has such settings.
    virtual void openNotificationSettings();

protected:
    // This screen as a view controller and as the pickers' delegate. Stops the program when the
    // adopter is not both: that is a wiring mistake, not a user's situation.
    std::shared_ptr<kit::ViewController> rowActionsViewController();
    std::shared_ptr<ITasksActionsViewable> rowActionsPickerDelegate();

private:
    // None on the pad idiom; otherwise the given panel.
    static std::shared_ptr<kit::ViewControllerTransitioningDelegate> forIdiom(const std::shared_ptr<PanelTransition> &panel);
};
