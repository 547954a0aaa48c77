/*
 * Carries out the actions of a task row: it records the action, apart from the priority one, and
 * then has the presenter open a screen or the tasks service remove the task. Request fields reach
 * the presenter unchanged. The reminder action alone answers late, after two nested callbacks. The
 * objects behind the rowActions accessors are used without a null check, so a screen must supply
 * them before an action runs.
 */
#include "modules/common/rowactions/ISwipeActionsInteractable.h"

#include "modules/common/rowactions/ISwipeActionsPresentable.h"
#include "platform/usernotifications/AuthorizationOptions.h"
#include "shell/core/tracking/IListTrackingService.h"
#include "store/services/ILocalNotificationsService.h"
#include "store/services/ITasksService.h"

using namespace SwipeActionsDTO;

void ISwipeActionsInteractable::prepareOpenCalendarPreview(const PrepareOpenCalendarPreview::Request &request)
{
    rowActionsListTrackingService()->trackCalendarPreviewSwipeAction();
    // The braces fill the response by position, so the order here must match its field order.
    rowActionsPresenter()->presentOpenCalendarPreview({request.taskId, request.selectedDate});
}

void ISwipeActionsInteractable::prepareOpenLocalNotificationsPreview(const PrepareOpenLocalNotificationsPreview::Request &request)
{
    rowActionsListTrackingService()->trackLocalNotificationsPreviewSwipeAction();

    // Kept in locals so that the callbacks hold shared pointers and never touch this: the
    // interactor may be gone by the time the user has answered the system prompt.
    const auto service = rowActionsLocalNotificationsService();
    const auto presenter = rowActionsPresenter();
    using usernotifications::AuthorizationOption;
    const usernotifications::AuthorizationOptions options =
        AuthorizationOption::badge | AuthorizationOption::sound | AuthorizationOption::alert;
    // The answer of the request itself does not decide: the settings read afterwards do, so an
    // error beside an authorised status still opens the picker.
    service->notificationCenter()->requestAuthorization(
        options, [service, presenter, request](bool, std::optional<usernotifications::NotificationError>) {
            // Nested because the order matters: until the prompt is answered the permission can
            // still be undecided, and an earlier check would read that state.
            service->checkAuthorization([presenter, request](bool allowed) {
                // Runs after a refusal too, with allowed set to false, so the presenter can tell
                // both cases apart. The leading nullopt leaves the first field empty.
                presenter->presentOpenLocalNotificationsPreview(
                    {std::nullopt, request.taskId, request.localNotificationDate, allowed});
            });
        });
}

void ISwipeActionsInteractable::prepareOpenRepeatPreview(const PrepareOpenRepeatPreview::Request &request)
{
    rowActionsListTrackingService()->trackRepeatPeriodPreviewSwipeAction();
    rowActionsPresenter()->presentOpenRepeatPreview(
        {request.taskId, request.repeatPeriod, request.repeatRuleModel, request.reminderDate});
}

void ISwipeActionsInteractable::prepareOpenNotes(const PrepareOpenNotes::Request &request)
{
    rowActionsListTrackingService()->trackNotesSwipeAction();
    rowActionsPresenter()->presentOpenNotes({request.taskId, request.text});
}

void ISwipeActionsInteractable::prepareOpenPriorityPreview(const PrepareOpenPriorityPreview::Request &request)
{
    // The priority action logs no event.
    rowActionsPresenter()->presentOpenPriorityPreview({request.taskId, request.selectedPriority});
}

void ISwipeActionsInteractable::removeTask(const RemoveTask::Request &request)
{
    rowActionsListTrackingService()->trackRemoveTaskSwipeAction();
    // Needs only the id. No presenter call follows, so this method does not itself update the
    // screen.
    rowActionsTasksService()->removeTask(request.taskId);
}
