#pragma once

#include "modules/common/rowactions/ISwipeActionsViewable.h"
#include "modules/common/rowactions/ITasksActionsViewable.h"
#include "ui/views/IllustrationViewModel.h"

// What the Today presenter asks of the screen.
class ITodayListViewController : public ISwipeActionsViewable, public ITasksActionsViewable {
public:
    virtual ~ITodayListViewController() = default;
    // Fills the empty-state illustration (the screen is its delegate).
    virtual void configureIllustration(const IllustrationViewModel &viewModel) = 0;
    virtual void showIllustration(bool show, bool animated) = 0;
};
