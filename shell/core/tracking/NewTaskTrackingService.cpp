/*
 * Reports the new-task screen, the taps on its options and the saved task. The taps are plain
 * event names sent through sinks(); trackCreateTask() merges its arguments into one property map
 * and then also raises a counter on the amplitude service.
 */
#include "shell/core/tracking/NewTaskTrackingService.h"

void NewTaskTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void NewTaskTrackingService::trackCreateTask(const QString &source, const std::optional<QVariantMap> &taskProperties) const
{
    // The source goes in first, and insert() replaces an existing key, so a "source" entry among
    // the task's properties would win. Source "a" with {"k": 1} gives {"k": 1, "source": "a"}.
    QVariantMap properties{{QStringLiteral("source"), source}};
    if (taskProperties)
        for (auto it = taskProperties->cbegin(); it != taskProperties->cend(); ++it)
            properties.insert(it.key(), it.value());
    sinks().logEvent(QStringLiteral("Create_Task"), properties);
    // Call this once per created task, as each call adds to the count as well as logging.
    amplitudeTrackingService->incrementCreatedTasksCount();
}

void NewTaskTrackingService::trackCalendarPreview() const
{
    sinks().logEvent(QStringLiteral("Calendar_Preview_Click"));
}

void NewTaskTrackingService::trackLocalNotificationsPreview() const
{
    sinks().logEvent(QStringLiteral("Local_Notifications_Preview_Click"));
}

void NewTaskTrackingService::trackRepeatPeriodPreview() const
{
    sinks().logEvent(QStringLiteral("Repeat_Period_Preview_Click"));
}

void NewTaskTrackingService::trackNotes() const
{
    sinks().logEvent(QStringLiteral("Notes_Click"));
}

void NewTaskTrackingService::trackPriorityPreview() const
{
    sinks().logEvent(QStringLiteral("Priority_Preview_Click"));
}

void NewTaskTrackingService::trackListPreview() const
{
    sinks().logEvent(QStringLiteral("List_Preview_Click"));
}
