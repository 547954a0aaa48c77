/*
 * Turns each prepared response into a view model and hands it to the screen's view. Every method
 * asks rowActionsView() afresh and holds the returned pointer for the whole call, so the view
 * cannot be destroyed while it is displaying.
 */
#include "modules/common/rowactions/ISwipeActionsPresentable.h"

#include "modules/common/rowactions/ISwipeActionsViewable.h"

using namespace SwipeActionsDTO;

void ISwipeActionsPresentable::presentOpenCalendarPreview(const PrepareOpenCalendarPreview::Response &response)
{
    // The braces fill the view model by position, so this order must follow its field order.
    if (const auto view = rowActionsView())
        view->displayOpenCalendarPreview({response.taskId, response.selectedDate});
}

void ISwipeActionsPresentable::presentOpenLocalNotificationsPreview(const PrepareOpenLocalNotificationsPreview::Response &response)
{
    const auto view = rowActionsView();
    if (!view)
        return;
    // The permission flag is used up here: with false, the ids and the date are dropped and only
    // the alert appears.
    if (response.isLocalNotificationsAllowed)
        view->displayOpenLocalNotificationsPreview({response.listId, response.taskId, response.localNotificationDate});
    else
        view->showNotificationsPermissionAlert();
}

void ISwipeActionsPresentable::presentOpenRepeatPreview(const PrepareOpenRepeatPreview::Response &response)
{
    if (const auto view = rowActionsView())
        view->displayOpenRepeatPreview({response.taskId, response.repeatPeriod, response.repeatRuleModel, response.reminderDate});
}

void ISwipeActionsPresentable::presentOpenNotes(const PrepareOpenNotes::Response &response)
{
    if (const auto view = rowActionsView())
        view->displayOpenNotes({response.taskId, response.text});
}

void ISwipeActionsPresentable::presentOpenPriorityPreview(const PrepareOpenPriorityPreview::Response &response)
{
    if (const auto view = rowActionsView())
        view->displayOpenPriorityPreview({response.taskId, response.selectedPriority});
}
