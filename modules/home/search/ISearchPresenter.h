#pragma once

#include "modules/common/rowactions/ISwipeActionsPresentable.h"

// Only the shared row actions' presentations.
class ISearchPresenter : public ISwipeActionsPresentable {
public:
    ~ISearchPresenter() override = default;
};
