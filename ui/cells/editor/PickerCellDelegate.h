#pragma once

class PickerCell;

class PickerCellDelegate {
public:
    virtual ~PickerCellDelegate() = default;
    // The user let the wheel of `cell` rest on `row` (from 0).
    virtual void didSelectItem(int row, PickerCell &cell) = 0;
};
