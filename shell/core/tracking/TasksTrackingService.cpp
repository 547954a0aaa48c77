/*
 * Sends the completed-task event to both sinks under one name, then raises the completed-tasks
 * counter on the amplitude side.
 */
#include "shell/core/tracking/TasksTrackingService.h"

void TasksTrackingService::trackCompleteTask(const std::optional<QVariantMap> &taskProperties) const
{
    const QString name = QStringLiteral("Complete_Task");
    firebaseTrackingService->logEvent(name, taskProperties);
    amplitudeTrackingService->logEvent(name, taskProperties);
    amplitudeTrackingService->incrementCompletedTasksCount();
}
