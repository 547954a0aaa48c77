/*
 * Receives finished rows to show; after a choice the priority comes with them, so the view need
 * not work it out.
 */
#pragma once

#include "store/model/PriorityType.h"
#include "ui/cells/picker/IconTitleCheckCellViewModel.h"

#include <vector>

class IPriorityPreviewViewController {
public:
    virtual ~IPriorityPreviewViewController() = default;
    virtual void displayLoadData(const std::vector<IconTitleCheckCellViewModel> &rows) = 0;
    virtual void displaySelectPriority(const std::vector<IconTitleCheckCellViewModel> &rows, PriorityType priority) = 0;
};
