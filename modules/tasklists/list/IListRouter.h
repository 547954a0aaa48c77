#pragma once

#include "modules/editor/inputs/NewTaskModuleInput.h"
#include "modules/settings/listSettings/ListSettingsModuleInput.h"
#include "modules/tasklists/rowactions/ISwipeActionsRoutable.h"

#include <memory>

class IListRouter : public ISwipeActionsRoutable {
public:
    ~IListRouter() override = default;
    virtual void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) = 0;
    virtual void openListSettings(const std::shared_ptr<ListSettingsModuleInput> &input) = 0;
};
