#pragma once

class CheckCell;

// The owner of a task row: the check button was tapped.
class CheckCellDelegate {
public:
    virtual ~CheckCellDelegate() = default;
    virtual void didTapCheck(CheckCell &cell) = 0;
};
