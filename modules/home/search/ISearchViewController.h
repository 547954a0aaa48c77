#pragma once

#include "modules/common/rowactions/ISwipeActionsViewable.h"
#include "modules/common/rowactions/ITasksActionsViewable.h"

// The search screen as its presenter sees it: the owner of the row actions' pickers.
class ISearchViewController : public ISwipeActionsViewable, public ITasksActionsViewable {
public:
    ~ISearchViewController() override = default;
};
