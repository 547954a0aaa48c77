#pragma once

class SwitchCell;

// Told that the user flipped the switch. The owner takes the row's stored value from its
// own data, not the switch's new state.
class SwitchCellDelegate {
public:
    virtual ~SwitchCellDelegate() = default;
    virtual void didToggle(SwitchCell &cell) = 0;
};
