/*
 * The output side of a list interactor, which reports its results here; presentReview may come
 * later than the others, from the callback of a tick.
 */
#pragma once

#include "modules/tasklists/list/ListDTO.h"
#include "modules/common/rowactions/ISwipeActionsPresentable.h"

class IListPresenter : public ISwipeActionsPresentable {
public:
    ~IListPresenter() override = default;
    virtual void presentIllustration() = 0;
    virtual void presentPrepareOpenNewTask(const ListDTO::PrepareOpenNewTask::Response &response) = 0;
    virtual void presentReview() = 0;
};
