#pragma once

#include "modules/editor/inputs/NewTaskModuleInput.h"
#include "modules/tasklists/rowactions/ISwipeActionsRoutable.h"

#include <memory>

class ISearchRouter : public ISwipeActionsRoutable {
public:
    ~ISearchRouter() override = default;
    virtual void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) = 0;
};
