#pragma once

#include "modules/common/rowactions/SwipeActionsDTO.h"

#include <memory>

class ISwipeActionsRoutable;
class PanelTransition;

// The view side of the task-row actions: what the presenter asks a screen with task rows to
// open. A screen adopts it with ITasksActionsViewable and forwards each display call to the
// RowActionSheets it owns, which opens the sheet through the router and panels given here.
class ISwipeActionsViewable {
public:
    virtual ~ISwipeActionsViewable() = default;

    virtual std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const = 0;
    // Kept for the screen's lifetime: the 0.5 panel and the 0.8 one (repeat and priority).
    virtual std::shared_ptr<PanelTransition> rowActionsTransition() const = 0;
    virtual std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const = 0;

    virtual void displayOpenCalendarPreview(const SwipeActionsDTO::PrepareOpenCalendarPreview::ViewModel &viewModel) = 0;
    virtual void
    displayOpenLocalNotificationsPreview(const SwipeActionsDTO::PrepareOpenLocalNotificationsPreview::ViewModel &viewModel) = 0;
    virtual void showNotificationsPermissionAlert() = 0;
    virtual void displayOpenRepeatPreview(const SwipeActionsDTO::PrepareOpenRepeatPreview::ViewModel &viewModel) = 0;
    virtual void displayOpenNotes(const SwipeActionsDTO::PrepareOpenNotes::ViewModel &viewModel) = 0;
    virtual void displayOpenPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::ViewModel &viewModel) = 0;
};
