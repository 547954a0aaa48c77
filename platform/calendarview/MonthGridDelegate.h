#pragma once

#include "platform/calendarview/MonthGridCellState.h"
#include "platform/calendarview/MonthGridVisibleDates.h"
#include "platform/foundation/Date.h"
#include "platform/kit/lists/IndexPath.h"

class MonthGridDayCell;
class MonthGridView;

// What the grid tells and asks; all on the main thread. A selection callback hands no cell for
// a date that is not on screen. The grid may be called again from inside any callback.
class MonthGridDelegate {
public:
    virtual ~MonthGridDelegate() = default;

    // A cell dequeued from the grid for the date.
    virtual MonthGridDayCell *cellForDate(MonthGridView &grid, foundation::Date date, const MonthGridCellState &state,
                                          const kit::IndexPath &indexPath) = 0;
    // The cell is about to show, or must show a changed state (a selection).
    virtual void willDisplayCell(MonthGridView &grid, MonthGridDayCell &cell, foundation::Date date,
                                 const MonthGridCellState &state, const kit::IndexPath &indexPath)
    {
        (void)grid, (void)cell, (void)date, (void)state, (void)indexPath;
    }
    virtual bool shouldSelectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell,
                                  const MonthGridCellState &state, const kit::IndexPath &indexPath)
    {
        (void)grid, (void)date, (void)cell, (void)state, (void)indexPath;
        return true;
    }
    virtual void didSelectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell,
                               const MonthGridCellState &state, const kit::IndexPath &indexPath)
    {
        (void)grid, (void)date, (void)cell, (void)state, (void)indexPath;
    }
    // Asked before a deselection that tells the delegate.
    virtual bool shouldDeselectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell,
                                    const MonthGridCellState &state, const kit::IndexPath &indexPath)
    {
        (void)grid, (void)date, (void)cell, (void)state, (void)indexPath;
        return true;
    }
    virtual void didDeselectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell,
                                 const MonthGridCellState &state, const kit::IndexPath &indexPath)
    {
        (void)grid, (void)date, (void)cell, (void)state, (void)indexPath;
    }
    // A page settled: after the user's paging, or after a scroll that asked to tell.
    virtual void didScrollToMonth(MonthGridView &grid, const MonthGridVisibleDates &visibleDates)
    {
        (void)grid, (void)visibleDates;
    }
};
