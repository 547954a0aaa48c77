#pragma once

#include "modules/common/taskrows/TickPipeline.h"
#include "ui/taskrow/CheckCellHoverDelegate.h"

#include <memory>

class ISwipeActionsInteractable;
class Task;

// What every screen with task rows is to its rows: a tap on the check goes down the tick road;
// a hover button hands the row's task to the shared row action of the same name. Due date,
// reminder and repeat mean nothing for a done task; a row without a task does nothing.
class TaskRowsOwner : public CheckCellOwner {
public:
    TickPipeline ticks;

    void didTapCheck(CheckCell &cell) override;
    void didTapCalendar(CheckCell &cell) override;
    void didTapBell(CheckCell &cell) override;
    void didTapRepeat(CheckCell &cell) override;
    void didTapNotes(CheckCell &cell) override;
    void didTapFlag(CheckCell &cell) override;
    void didTapDelete(CheckCell &cell) override;

protected:
    // The task the row shows; none when the row or its task is gone.
    virtual std::shared_ptr<Task> taskFor(CheckCell &cell) const = 0;
    // Whose row actions serve the hover buttons.
    virtual ISwipeActionsInteractable *hoverInteractor() const = 0;

private:
    // The row's task when a hover button may act on it.
    std::shared_ptr<Task> hoverTask(CheckCell &cell, bool openOnly) const;
};
