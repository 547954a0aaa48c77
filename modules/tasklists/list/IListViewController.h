#pragma once

#include "modules/tasklists/list/ListDTO.h"
#include "modules/common/rowactions/ISwipeActionsViewable.h"
#include "modules/common/rowactions/ITasksActionsViewable.h"
#include "ui/views/IllustrationViewModel.h"

// A list screen as its presenter sees it.
class IListViewController : public ISwipeActionsViewable, public ITasksActionsViewable {
public:
    ~IListViewController() override = default;
    virtual void displayIllustration(const IllustrationViewModel &viewModel) = 0;
    virtual void displayPrepareOpenNewTask(const ListDTO::PrepareOpenNewTask::ViewModel &viewModel) = 0;
    // Asks for the store review 2 s later.
    virtual void displayReview() = 0;
};
