#pragma once

#include "modules/editor/inputs/NewTaskModuleInput.h"

#include <memory>

class ISearchRouter {
public:
    virtual ~ISearchRouter() = default;
    virtual void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) = 0;
};
