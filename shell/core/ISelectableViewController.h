#pragma once

// A screen with its own inner tabs, selected by index.
class ISelectableViewController {
public:
    virtual ~ISelectableViewController() = default;
    virtual void select(long index) = 0;
};
