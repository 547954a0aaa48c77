/*
 * Holds what a month calendar screen needs: it creates the bar container, the weekday row and the
 * grid, sets them up, and then answers the grid as its data source and delegate. The make methods
 * must run before the mount and setup methods, which use the stored views without a null check.
 * The grid asks for its configuration and for day cells; whether a cell is created, about to
 * appear or deselected, it is drawn through configureDateCell.
 */
#include "modules/calendar/calendar/CalendarMonthScreen.h"

#include "platform/kit/views/AccessibleView.h"

#include "modules/calendar/calendar/DateCell.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Fatal.h"
#include "store/dates/AppCalendar.h"
#include "store/dates/DateFunctions.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QHBoxLayout>

using foundation::Date;

kit::View *CalendarMonthScreen::makeNavigationBarContainer()
{
    navigationBarContainerView = new kit::View;
    navigationBarContainerView->setFixedHeight(56);
    return navigationBarContainerView;
}

// Creates seven empty labels and stores them from left to right; setupWeekdayLabels later fills
// them by that index. The row has no parent yet, so the caller has to place it.
kit::View *CalendarMonthScreen::makeWeekdayRow(int height, int sideMargin)
{
    auto *weekdays = new kit::View;
    weekdays->setFixedHeight(height);
    // Each day says its weekday: the row of initials tells a reader nothing more, and would be
    // walked each time a month sheet opens.
    kit::AccessibleView::setExposed(weekdays, false);
    auto *row = new QHBoxLayout(weekdays);
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    row->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        auto *label = new kit::Label;
        label->setAccessibilityIdentifier(QStringLiteral("weekdayLabel%1").arg(i));
        // The equal stretch gives each label a seventh of the width, to line up with the seven
        // columns of days.
        row->addWidget(label, 1);
        weekdayLabels.push_back(label);
    }
    return weekdays;
}

// Returns the container for the layout, while the grid inside it is kept in calendarView for setup
// and scrolling.
kit::View *CalendarMonthScreen::makeMonthGrid(const QString &identifier, int sideMargin)
{
    calendarContainerView = new kit::View;
    auto *grid = new MonthGridView;
    grid->setAccessibilityIdentifier(identifier);
    niblayout::host(calendarContainerView, grid, 0, sideMargin, 0, sideMargin);
    calendarView = grid;
    return calendarContainerView;
}

void CalendarMonthScreen::mountNavigationBar()
{
    // Weak, so a bar button neither keeps the screen alive nor acts on one that is gone.
    // shared_from_this needs a shared_ptr that already owns the screen, so this cannot run in the
    // constructor.
    std::weak_ptr<CalendarMonthScreen> weak = std::static_pointer_cast<CalendarMonthScreen>(shared_from_this());
    // Wraps a member function as a callback without arguments that locks the screen first.
    auto call = [weak](void (CalendarMonthScreen::*action)()) {
        return [weak, action] {
            if (auto screen = weak.lock())
                ((*screen).*action)();
        };
    };
    navigationBarView = mountCalendarNavigationBar(*navigationBarContainerView,
                                                   {call(&CalendarMonthScreen::showCurrentMonth), call(&CalendarMonthScreen::close),
                                                    call(&CalendarMonthScreen::showPreviousMonth),
                                                    call(&CalendarMonthScreen::showNextMonth)});
}

void CalendarMonthScreen::setupWeekdayLabels()
{
    // Taken from the same current calendar as the first weekday in configuration, since the
    // initials have to match the grid's columns.
    const QStringList symbols = AppCalendar::current().orderedVeryShortWeekdaySymbols();
    for (std::size_t i = 0; i < weekdayLabels.size(); ++i) {
        kit::Label *label = weekdayLabels[i];
        if (!label)
            continue;
        label->setFont(kit::Font::named(QStringLiteral("AvenirNext-Medium"), uistyle::isTablet() ? 17 : 13));
        label->setTextColor(kit::Color::secondaryLabel());
        label->setTextAlignment(kit::TextAlignment::center);
        // With fewer symbols than labels, the remaining labels keep their text instead of reading
        // past the end of the list.
        if (qsizetype(i) < symbols.size())
            label->setText(symbols[qsizetype(i)]);
    }
}

// With dataSourceFirst false no data source is set here and the caller has to set it; the delegate
// is set either way. Like mountNavigationBar, this needs a screen already owned by a shared_ptr.
void CalendarMonthScreen::setupMonthGrid(bool dataSourceFirst)
{
    calendarView->setPagingEnabled(true);
    calendarView->setMaximumPagesPerGesture(1);
    calendarView->setShowsHorizontalScrollIndicator(false);
    calendarView->setShowsVerticalScrollIndicator(false);
    if (dataSourceFirst)
        calendarView->setDataSource(std::static_pointer_cast<CalendarMonthScreen>(shared_from_this()));
    calendarView->setDelegate(std::static_pointer_cast<CalendarMonthScreen>(shared_from_this()));
    // The nib must be known by name before the grid registers it. The reuse identifier is the one
    // cellForDate dequeues with.
    DateCell::registerNib();
    calendarView->registerNib(kit::Nib::named(QStringLiteral("DateCell")), DateCell::reuseIdentifier());
}

// ---------------------------------------------------------------- months

void CalendarMonthScreen::showCurrentMonth()
{
    // Reads the clock at each press, so a screen left open into a new month still goes to the
    // right one.
    calendarView->scroll(dispatch::now(), true, true);
}

void CalendarMonthScreen::showPreviousMonth() { scrollMonth(-1); }
void CalendarMonthScreen::showNextMonth() { scrollMonth(1); }

// Steps from the first visible month, not from today: with March in view, -1 goes to February and
// 1 to April. If the date cannot be computed, the grid stays where it is.
void CalendarMonthScreen::scrollMonth(int by)
{
    const auto visible = calendarView->visibleMonthDates();
    // front() on an empty list is undefined, so without a visible month there is nothing to step
    // from.
    if (visible.monthDates.empty())
        return;
    if (const auto target = addingMonths(visible.monthDates.front().first, by))
        calendarView->scroll(*target, true, true);
}

void CalendarMonthScreen::close()
{
    dismiss(true);
}

// ---------------------------------------------------------------- grid

MonthGridConfiguration CalendarMonthScreen::configuration(MonthGridView &)
{
    // One calendar and one reading of the clock serve the whole configuration, so both ends of the
    // range are measured from the same moment.
    const AppCalendar calendar = AppCalendar::current();
    const Date now = dispatch::now();
    MonthGridConfiguration config;
    // The range runs five years each way: on 10 June 2024 it spans 10 June 2019 to 10 June 2029.
    // An end that cannot be computed falls back to now.
    config.startDate = calendar.adding(CalendarUnit::year, -5, now).value_or(now);
    config.endDate = calendar.adding(CalendarUnit::year, 5, now).value_or(now);
    // Six rows fit any month. A 31-day month that starts in the last column has 1 day in the first
    // row, 28 in the next four and 2 in the sixth.
    config.numberOfRows = 6;
    const int firstWeekday = calendar.firstWeekday();
    // Weekdays count from 1 to 7. A first weekday of 2 is used in both places; a 0 gives the grid
    // calendar 1 and leaves firstDayOfWeek at its default.
    config.calendar = MonthGridCalendar(calendar.timeZoneId(), firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : 1);
    if (firstWeekday >= 1 && firstWeekday <= 7)
        config.firstDayOfWeek = firstWeekday;
    return config;
}

// Answers no for every date, so a cell drawn with this answer is told that its day has no tasks.
bool CalendarMonthScreen::dayHasTasks(Date) const
{
    return false;
}

// The shared drawing step for the three grid callbacks below; a change to how a day looks belongs
// here, so that they stay in agreement.
void CalendarMonthScreen::configureDateCell(DateCell &cell, const MonthGridCellState &state)
{
    configureDateCellFromState(cell, state, dayHasTasks(state.date), today_.window());
}

MonthGridDayCell *CalendarMonthScreen::cellForDate(MonthGridView &grid, Date, const MonthGridCellState &state,
                                                   const kit::IndexPath &indexPath)
{
    // The dequeued cell may have shown another day before, so it is configured again before it is
    // returned.
    auto *cell = dynamic_cast<DateCell *>(grid.dequeueReusableCell(DateCell::reuseIdentifier(), indexPath));
    if (!cell)
        foundation::fatalError(QStringLiteral("The cell dequeued as \"DateCell\" is not a DateCell"));
    configureDateCell(*cell, state);
    return cell;
}

void CalendarMonthScreen::willDisplayCell(MonthGridView &, MonthGridDayCell &cell, Date, const MonthGridCellState &state,
                                          const kit::IndexPath &)
{
    // Refreshes the cell just before it appears, as the state may have changed since cellForDate
    // made it. Cells of another type are left alone.
    if (auto *dateCell = dynamic_cast<DateCell *>(&cell))
        configureDateCell(*dateCell, state);
}

void CalendarMonthScreen::didDeselectDate(MonthGridView &, Date, MonthGridDayCell *cell, const MonthGridCellState &state,
                                          const kit::IndexPath &)
{
    // The cell is a pointer and may be null; the cast then gives null as well and there is nothing
    // to redraw.
    if (auto *dateCell = dynamic_cast<DateCell *>(cell))
        configureDateCell(*dateCell, state);
}
