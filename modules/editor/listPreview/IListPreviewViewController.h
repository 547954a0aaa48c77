/*
 * Display side of the list picker: takes finished rows after a load and again after a choice.
 */
#pragma once

#include "modules/editor/listPreview/ListPreviewDTO.h"

class IListPreviewViewController {
public:
    virtual ~IListPreviewViewController() = default;
    virtual void displayLoadData(const std::vector<ListPreviewCellViewModel> &rows) = 0;
    virtual void displaySelectList(const ListPreviewDTO::SelectList::ViewModel &viewModel) = 0;
};
