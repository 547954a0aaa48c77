#pragma once

#include "modules/tasklists/rowactions/ISwipeActionsPresentable.h"

// Only the shared row actions' presentations.
class ISearchPresenter : public ISwipeActionsPresentable {
public:
    ~ISearchPresenter() override = default;
};
