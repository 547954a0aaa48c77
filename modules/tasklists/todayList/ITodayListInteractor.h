#pragma once

#include "modules/common/rowactions/ISwipeActionsInteractable.h"
#include "modules/common/rowactions/ITasksActionsInteractable.h"
#include "modules/tasklists/todayList/TodayListDTO.h"

#include <memory>
#include <vector>

class Task;

// The Today screen's writes and reads, all synchronous on the main queue.
class ITodayListInteractor : public ISwipeActionsInteractable, public ITasksActionsInteractable {
public:
    virtual ~ITodayListInteractor() = default;
    virtual void updateIllustration(int overdueCount, bool showAllTasksDidPress, bool animated) = 0;
    virtual void updateTask(const TodayListDTO::UpdateTask::Request &request) = 0;
    virtual void hideTasks(const std::vector<std::shared_ptr<Task>> &tasks) = 0;
    virtual void rescheduleTasks(const TodayListDTO::RescheduleTasks::Request &request) = 0;
    virtual void reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks) = 0;
    virtual void undoAction() = 0;
    // Reverses the completion of the task whose tick showed the banner.
    virtual void undoCompletion(const QUuid &taskId) = 0;
    virtual void saveRestorationState() = 0;
    virtual void trackScreenShown() = 0;
};
