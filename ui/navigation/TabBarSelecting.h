#pragma once

// The kit's tab bar containers name their selected controller but cannot be told an index;
// a tab bar controller that also adopts this is selected through it.
class TabBarSelecting {
public:
    virtual ~TabBarSelecting() = default;
    virtual void setSelectedIndex(long index) = 0;
};
