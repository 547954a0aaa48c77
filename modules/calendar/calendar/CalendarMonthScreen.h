#pragma once

#include "modules/calendar/calendar/CalendarNavigationBarView.h"
#include "modules/calendar/calendar/TodayCache.h"
#include "platform/calendarview/MonthGridDataSource.h"
#include "platform/calendarview/MonthGridDelegate.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/text/Label.h"

#include <QPointer>

#include <vector>

class DateCell;

// What both calendar screens are built of: the calendar bar with its month steps, the row of
// weekday names and a month grid of day cells, now ∓ 5 years in the user's calendar.
class CalendarMonthScreen : public kit::ViewController, public MonthGridDataSource, public MonthGridDelegate {
public:
    QPointer<kit::View> navigationBarContainerView;
    QPointer<CalendarNavigationBarView> navigationBarView;
    std::vector<QPointer<kit::Label>> weekdayLabels;
    QPointer<kit::View> calendarContainerView;
    QPointer<MonthGridView> calendarView;

    void showCurrentMonth();
    void showPreviousMonth();
    void showNextMonth();
    void close();

    MonthGridConfiguration configuration(MonthGridView &grid) override;
    MonthGridDayCell *cellForDate(MonthGridView &grid, foundation::Date date, const MonthGridCellState &state,
                                  const kit::IndexPath &indexPath) override;
    void willDisplayCell(MonthGridView &grid, MonthGridDayCell &cell, foundation::Date date, const MonthGridCellState &state,
                         const kit::IndexPath &indexPath) override;
    // The cell shows its new state; nothing else changes.
    void didDeselectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                         const kit::IndexPath &indexPath) override;

protected:
    // The empty container the bar is mounted into, 56 high.
    kit::View *makeNavigationBarContainer();
    // Seven weekday labels in a row `height` high with `sideMargin` on both sides.
    kit::View *makeWeekdayRow(int height, int sideMargin);
    // The grid, named `identifier`, inside its container with `sideMargin` on both sides.
    kit::View *makeMonthGrid(const QString &identifier, int sideMargin);

    // Mounts the bar, its title and arrows wired to the month steps and its close button to close.
    void mountNavigationBar();
    // The very short stand-alone weekday names from the user's first weekday, one per column.
    void setupWeekdayLabels();
    // One month a page, paged by the user, without scroll indicators; day cells from the "DateCell" nib.
    // The screen is the grid's delegate; with `dataSourceFirst` it is made its data source first.
    void setupMonthGrid(bool dataSourceFirst = false);

    // The state of a day cell, with a dot when the day has tasks.
    void configureDateCell(DateCell &cell, const MonthGridCellState &state);
    virtual bool dayHasTasks(foundation::Date day) const;

private:
    void scrollMonth(int by);

    TodayCache today_;
};
