/*
 * Takes the available sort types and the current choice to show them.
 */
#pragma once

#include "store/model/SortType.h"

#include <vector>

class ISortPresenter {
public:
    virtual ~ISortPresenter() = default;
    virtual void presentData(const std::vector<SortType> &sortTypes, SortType sortType, bool ascending) = 0;
};
