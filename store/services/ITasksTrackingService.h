#pragma once

#include <QVariantMap>
#include <optional>

// What the task service reports of a task it completes.
class ITasksTrackingService {
public:
    virtual ~ITasksTrackingService() = default;
    // `taskProperties`: the completed task's analytics properties; absent when the task record is not at hand.
    virtual void trackCompleteTask(const std::optional<QVariantMap> &taskProperties) const = 0;
};
