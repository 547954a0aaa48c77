/*
 * Joins the tasks area's store and tracking dependencies, its service and the keyed container.
 */
#pragma once

#include "shell/core/container/DIContainable.h"
#include "shell/core/container/TasksDependencies.h"
#include "shell/core/container/TasksServices.h"

class TasksDIContainer : public virtual DIContainable, public TasksDependencies, public TasksServices {
public:
    ~TasksDIContainer() override = default;
};
