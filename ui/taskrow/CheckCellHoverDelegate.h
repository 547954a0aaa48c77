#pragma once

#include "ui/taskrow/CheckCellDelegate.h"

class CheckCell;

// The owner of a task row: one of the six hover buttons was tapped.
class CheckCellHoverDelegate {
public:
    virtual ~CheckCellHoverDelegate() = default;
    virtual void didTapCalendar(CheckCell &cell) = 0;
    virtual void didTapBell(CheckCell &cell) = 0;
    virtual void didTapRepeat(CheckCell &cell) = 0;
    virtual void didTapNotes(CheckCell &cell) = 0;
    virtual void didTapFlag(CheckCell &cell) = 0;
    virtual void didTapDelete(CheckCell &cell) = 0;
};

// What a screen that shows task rows is to them.
class CheckCellOwner : public CheckCellDelegate, public CheckCellHoverDelegate {};
