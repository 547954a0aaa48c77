/*
 * Reports the list settings screen and sends its taps through sinks() as fixed event names. Of the
 * taps, only trackMore() carries parameters; the two toggles report that a tap happened, not which
 * state it led to.
 */
#include "shell/core/tracking/ListSettingsTrackingService.h"

void ListSettingsTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void ListSettingsTrackingService::trackColor() const
{
    sinks().logEvent(QStringLiteral("Color_Click"));
}

void ListSettingsTrackingService::trackIcon() const
{
    sinks().logEvent(QStringLiteral("Icon_Click"));
}

void ListSettingsTrackingService::trackMore(const std::optional<QString> &type) const
{
    QVariantMap parameters;
    if (type)
        parameters.insert(QStringLiteral("type"), *type);
    // The map is passed even when empty, while the other taps leave the argument out. With the
    // type "colors" it holds one entry, "type" mapped to "colors".
    sinks().logEvent(QStringLiteral("More_Click"), parameters);
}

void ListSettingsTrackingService::trackToggleCompletedTasks() const
{
    sinks().logEvent(QStringLiteral("Toggle_Completed_Tasks_Click"));
}

void ListSettingsTrackingService::trackToggleOverdueTasks() const
{
    sinks().logEvent(QStringLiteral("Toggle_Overdue_Tasks_Click"));
}

void ListSettingsTrackingService::trackRemoveList() const
{
    sinks().logEvent(QStringLiteral("Remove_List_Click"));
}
