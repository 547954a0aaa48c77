#pragma once

#include "modules/common/rowactions/SwipeActionsDTO.h"

#include <memory>

class ISwipeActionsViewable;

// The presenter side of the task-row actions. A screen's presenter supplies its view, held
// weakly: when the screen is gone, the action ends silently.
class ISwipeActionsPresentable {
public:
    virtual ~ISwipeActionsPresentable() = default;

    // The view if it still exists.
    virtual std::shared_ptr<ISwipeActionsViewable> rowActionsView() const = 0;

    virtual void presentOpenCalendarPreview(const SwipeActionsDTO::PrepareOpenCalendarPreview::Response &response);
    virtual void presentOpenLocalNotificationsPreview(const SwipeActionsDTO::PrepareOpenLocalNotificationsPreview::Response &response);
    virtual void presentOpenRepeatPreview(const SwipeActionsDTO::PrepareOpenRepeatPreview::Response &response);
    virtual void presentOpenNotes(const SwipeActionsDTO::PrepareOpenNotes::Response &response);
    virtual void presentOpenPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::Response &response);
};
