/*
 * The ways from a list screen to the task editor and the list settings, each taking a ready-made
 * module input that the caller has filled in.
 */
#pragma once

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/inputs/ListSettingsModuleInput.h"
#include "modules/common/rowactions/ISwipeActionsRoutable.h"

#include <memory>

class IListRouter : public ISwipeActionsRoutable {
public:
    ~IListRouter() override = default;
    virtual void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) = 0;
    virtual void openListSettings(const std::shared_ptr<ListSettingsModuleInput> &input) = 0;
};
