/*
 * Reports the list screens and the swipe actions on their tasks. The screen's name is sent with
 * the appearance alone; a swipe event has the same name and no parameters whichever list it
 * happened on.
 */
#include "shell/core/tracking/ListTrackingService.h"

void ListTrackingService::trackScreenShown(const QString &screenName, const QString &screenClass) const
{
    // Here screenName is the caller's argument, not a fixed name as in the single-screen trackers.
    sinks().trackScreenShown(screenName, screenClass);
}

void ListTrackingService::trackCalendarPreviewSwipeAction() const
{
    sinks().logEvent(QStringLiteral("Calendar_Preview_Swipe_Action_Click"));
}

void ListTrackingService::trackLocalNotificationsPreviewSwipeAction() const
{
    sinks().logEvent(QStringLiteral("Local_Notifications_Preview_Swipe_Action_Click"));
}

void ListTrackingService::trackRepeatPeriodPreviewSwipeAction() const
{
    sinks().logEvent(QStringLiteral("Repeat_Period_Preview_Swipe_Action_Click"));
}

void ListTrackingService::trackNotesSwipeAction() const
{
    sinks().logEvent(QStringLiteral("Notes_Swipe_Action_Click"));
}

void ListTrackingService::trackRemoveTaskSwipeAction() const
{
    sinks().logEvent(QStringLiteral("Remove_Task_Swipe_Action_Click"));
}
