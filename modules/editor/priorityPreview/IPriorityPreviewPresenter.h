/*
 * Receives the four priorities together with the selected one, on loading and after a choice, to
 * prepare them for display.
 */
#pragma once

#include "store/model/PriorityType.h"

#include <array>

class IPriorityPreviewPresenter {
public:
    virtual ~IPriorityPreviewPresenter() = default;
    virtual void presentLoadData(const std::array<PriorityType, 4> &priorities, PriorityType selected) = 0;
    virtual void presentSelectPriority(const std::array<PriorityType, 4> &priorities, PriorityType selected) = 0;
};
