/*
 * Lets callers report the new-task screen, the taps on its options and the saved task. Opening a
 * preview and creating a task are separate calls, so a tap alone does not raise the created count.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class INewTaskTrackingService {
public:
    virtual ~INewTaskTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    // "source" with the saved task's analytics properties; raises "created tasks count".
    virtual void trackCreateTask(const QString &source, const std::optional<QVariantMap> &taskProperties) const = 0;
    virtual void trackCalendarPreview() const = 0;
    virtual void trackLocalNotificationsPreview() const = 0;
    virtual void trackRepeatPeriodPreview() const = 0;
    virtual void trackNotes() const = 0;
    virtual void trackPriorityPreview() const = 0;
    virtual void trackListPreview() const = 0;
};
