#pragma once

#include <QVariantMap>

// The analytics of task completion, implemented above the store.
class ITasksTrackingService {
public:
    virtual ~ITasksTrackingService() = default;
    // "Complete_Task" with the task's analytics properties (empty without a task) to both
    // analytics sinks, and one more to the completed-tasks counter.
    virtual void trackCompleteTask(const QVariantMap &analyticsProperties) = 0;
};
