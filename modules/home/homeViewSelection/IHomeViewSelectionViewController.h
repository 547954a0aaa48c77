/*
 * Receives finished rows: the first method only shows them, the second also ends the panel.
 */
#pragma once

#include "ui/cells/picker/TitleCheckCellViewModel.h"

#include <vector>

class IHomeViewSelectionViewController {
public:
    virtual ~IHomeViewSelectionViewController() = default;
    /* Taken by value so that freshly built rows can be moved in without a copy. */
    virtual void displayViewTypes(std::vector<TitleCheckCellViewModel> viewModels) = 0;
    virtual void displaySelection(std::vector<TitleCheckCellViewModel> viewModels) = 0;
};
