#pragma once

#include "store/services/ITasksService.h"

#include <memory>

// The services of the tasks area.
class TasksServices {
public:
    virtual ~TasksServices() = default;
    virtual std::shared_ptr<ITasksService> tasksService() = 0;
};
