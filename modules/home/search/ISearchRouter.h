/*
 * Adds opening the new-task screen to the routes that the row swipe actions already need.
 */
#pragma once

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/rowactions/ISwipeActionsRoutable.h"

#include <memory>

class ISearchRouter : public ISwipeActionsRoutable {
public:
    ~ISearchRouter() override = default;
    virtual void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) = 0;
};
