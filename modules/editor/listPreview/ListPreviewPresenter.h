/*
 * Declares the step from list data to rows for the list picker. makeRows is static and depends on
 * its response alone, so it can be called without a view.
 */
#pragma once

#include "modules/editor/listPreview/IListPreviewPresenter.h"
#include "modules/editor/listPreview/IListPreviewViewController.h"

#include <memory>

class ListPreviewPresenter final : public IListPreviewPresenter {
public:
    explicit ListPreviewPresenter(std::weak_ptr<IListPreviewViewController> view) : view(std::move(view)) {}
    void presentLoadData(const ListPreviewDTO::LoadData::Response &response) override;
    void presentSelectList(const ListPreviewDTO::SelectList::Response &response) override;
    // The Inbox first, then the lists in their order; the selected one checked.
    static std::vector<ListPreviewCellViewModel> makeRows(const ListPreviewDTO::LoadData::Response &response);
    // Weak because the view controller owns this presenter through its interactor; a strong
    // pointer would close a cycle.
    std::weak_ptr<IListPreviewViewController> view;
};
