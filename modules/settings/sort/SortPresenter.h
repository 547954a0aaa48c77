#pragma once

#include "modules/settings/sort/ISortPresenter.h"
#include "modules/settings/sort/ISortViewController.h"

#include <memory>

// The type rows, then the direction rows (none for the manual order).
class SortPresenter final : public ISortPresenter {
public:
    explicit SortPresenter(std::weak_ptr<ISortViewController> view) : view(std::move(view)) {}

    void presentData(const std::vector<SortType> &sortTypes, SortType sortType, bool ascending) override;
    static std::vector<ISortViewController::SortGroup> makeGroups(const std::vector<SortType> &sortTypes, SortType sortType, bool ascending);

    std::weak_ptr<ISortViewController> view;
};
