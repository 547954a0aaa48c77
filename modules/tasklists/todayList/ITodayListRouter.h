/*
 * Both routes take a ready-made module input, so the caller decides what the next screen gets and
 * which delegate, if any, hears back.
 */
#pragma once

#include "modules/common/rowactions/ISwipeActionsRoutable.h"

#include <memory>

struct ListSettingsModuleInput;
struct NewTaskModuleInput;

// Where the Today screen can go.
class ITodayListRouter : public ISwipeActionsRoutable {
public:
    virtual ~ITodayListRouter() = default;
    virtual void openNewTask(const std::shared_ptr<NewTaskModuleInput> &input) = 0;
    virtual void openListSettings(const std::shared_ptr<ListSettingsModuleInput> &input) = 0;
};
