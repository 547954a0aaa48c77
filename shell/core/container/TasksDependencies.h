#pragma once

#include "store/services/ITasksTrackingService.h"

#include <memory>

class CoreDataService;

// What the tasks area's services are built from.
class TasksDependencies {
public:
    virtual ~TasksDependencies() = default;
    virtual std::shared_ptr<CoreDataService> localStorage() = 0;
    virtual std::shared_ptr<ITasksTrackingService> tasksTrackingService() = 0;
};
