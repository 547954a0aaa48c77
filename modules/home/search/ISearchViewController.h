#pragma once

#include "modules/tasklists/rowactions/ISwipeActionsViewable.h"
#include "modules/tasklists/rowactions/ITasksActionsViewable.h"

// The search screen as its presenter sees it: the owner of the row actions' pickers.
class ISearchViewController : public ISwipeActionsViewable, public ITasksActionsViewable {
public:
    ~ISearchViewController() override = default;
};
