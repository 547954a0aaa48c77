/*
 * Keeps the first showing apart from a choice, since the screen has to react differently to each.
 */
#pragma once

#include "store/model/HomeViewType.h"

#include <vector>

class IHomeViewSelectionPresenter {
public:
    virtual ~IHomeViewSelectionPresenter() = default;
    virtual void presentViewTypes(const std::vector<HomeViewType> &all, HomeViewType stored) = 0;
    virtual void presentSelection(const std::vector<HomeViewType> &all, HomeViewType chosen) = 0;
};
