/*
 * Shows a range of months as vertically stacked pages, with one selected day, paging gestures and
 * keyboard control. The data source's configuration is turned into pages by rebuild(), and
 * ensureLoaded() connects the collection view once a delegate exists. From then on Layout places
 * the items, Adapter translates them into dates for the delegate, and clicks, keys and code meet
 * in selectDate(). Scrolling runs through moveToPage() and ends in settle(), which makes a page
 * the current one. Selected and keyboard days are kept as starts of days in the configured
 * calendar, so they can be compared directly.
 */
#include "platform/calendarview/MonthGridView.h"

#include "platform/calendarview/MonthGridDayCell.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/lists/CollectionViewLayout.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

using foundation::Date;
using kit::IndexPath;

namespace {
constexpr int itemsPerPage = MonthGridView::daysPerWeek * MonthGridView::rowsPerPage;
}

// Pages one under the other, each exactly the viewport's size.
class MonthGridView::Layout : public kit::CollectionViewLayout {
public:
    explicit Layout(MonthGridView *grid) : grid_(grid) {}

    // Gives every generated place a frame in content coordinates. With a viewport of 700 by 600
    // and six rows, each cell is 100 by 100; item 9 of page 1 is in row 1, column 2, at x 200 and
    // y 600 + 100 = 700.
    void prepare() override
    {
        const QSizeF viewport = grid_->viewportSize();
        const double w = viewport.width() / daysPerWeek;
        const double h = viewport.height() / rowsPerPage;
        std::vector<Element> elements;
        elements.reserve(grid_->pages_.size() * itemsPerPage);
        for (int p = 0; p < int(grid_->pages_.size()); ++p) {
            const double top = p * viewport.height();
            for (int i = 0; i < itemsPerPage; ++i) {
                // A place without a cell is only left out of the layout. It still counts as an
                // item, so the item number keeps giving the row and column.
                if (!grid_->isGenerated(p, i))
                    continue;
                const int row = i / daysPerWeek, column = i % daysPerWeek;
                kit::CollectionViewLayoutAttributes a;
                a.category = kit::CollectionViewLayoutAttributes::Category::cell;
                a.indexPath = IndexPath::forItem(i, p);
                a.frame = QRectF(column * w, top + row * h, w, h);
                elements.push_back({a, a.frame.top()});
            }
        }
        setElements(std::move(elements), QSizeF(viewport.width(), viewport.height() * double(grid_->pages_.size())));
    }

private:
    MonthGridView *grid_;
};

// The collection view's data source and delegate: turns items into dates for the grid's own.
class MonthGridView::Adapter : public kit::CollectionViewDataSource, public kit::CollectionViewDelegate {
public:
    explicit Adapter(MonthGridView *grid) : grid_(grid) {}

    int numberOfSections(kit::CollectionView &) override { return int(grid_->pages_.size()); }
    int numberOfItemsInSection(kit::CollectionView &, int) override { return itemsPerPage; }

    // Builds the state for the item's date and has the delegate make the cell. There is no
    // fallback cell, so a missing delegate or a null result ends in a fatal error.
    kit::CollectionViewCell *cellForItemAt(kit::CollectionView &, const IndexPath &p) override
    {
        auto d = grid_->gridDelegate();
        if (!d)
            foundation::fatalError(QStringLiteral("A month grid needs a delegate to make its day cells"));
        const MonthGridCellState state = grid_->stateFor(p.section, p.row, std::nullopt);
        MonthGridDayCell *cell = d->cellForDate(*grid_, state.date, state, p);
        if (!cell)
            foundation::fatalError(QStringLiteral("The month grid's delegate gave no day cell"));
        return cell;
    }

    void willDisplayCell(kit::CollectionView &, kit::CollectionViewCell &cell, const IndexPath &p) override
    {
        auto *day = dynamic_cast<MonthGridDayCell *>(&cell);
        auto d = grid_->gridDelegate();
        if (!day || !d)
            return;
        const MonthGridCellState state = grid_->stateFor(p.section, p.row, std::nullopt);
        cell.setSelected(state.isSelected);
        // A screen reader says the whole date; the cell shows only its number.
        day->setAccessibleName(grid_->configuration_->calendar.spokenDay(state.date));
        d->willDisplayCell(*grid_, *day, state.date, state, p);
    }

    // The grid keeps its own selection; the collection view's stays empty.
    bool shouldSelectItemAt(kit::CollectionView &, const IndexPath &p) override
    {
        // The tap is handled by the grid, and the refusal returned below keeps the collection view
        // from recording a selection of its own.
        grid_->userTapped(p);
        return false;
    }

    void scrollViewWillBeginDragging(kit::ScrollView &) override { grid_->beginGesture(); }
    void scrollViewDidEndDragging(kit::ScrollView &, bool) override { grid_->endGesture(); }
    void scrollViewDidEndScrollingAnimation(kit::ScrollView &) override
    {
        // The pending settle is taken out before it runs, because its delegate call or completion
        // may start another scroll and store a new one, which must not be wiped afterwards.
        if (auto pending = std::exchange(grid_->pendingSettle_, std::nullopt))
            grid_->settle(pending->page, pending->notify, std::move(pending->completion));
    }

private:
    MonthGridView *grid_;
};

MonthGridView::MonthGridView(QWidget *parent)
    : kit::CollectionView(std::make_unique<Layout>(this), parent)
{
    // Only the delegate role is connected here. The data source role waits for ensureLoaded(), so
    // no cells are requested before there is a configuration and a delegate.
    adapter_ = std::make_shared<Adapter>(this);
    kit::CollectionView::setDelegate(adapter_);
    // The keyboard's day is not the chosen one.
    kit::AccessibleView::setHighlightApartFromSelection(this);
}

MonthGridView::~MonthGridView()
{
    // The adapter holds a raw pointer to this grid. It is detached here, while the grid's members
    // still exist, so the base class destructor cannot reach them through it.
    kit::CollectionView::setDataSource({});
    kit::CollectionView::setDelegate({});
}

void MonthGridView::assertMainThread() const
{
    if (!dispatch::Queue::isMainThread())
        foundation::fatalError(QStringLiteral("A month grid is used from the main thread only"));
}

void MonthGridView::setDataSource(std::weak_ptr<MonthGridDataSource> dataSource)
{
    assertMainThread();
    gridDataSource_ = std::move(dataSource);
    rebuild();
}

void MonthGridView::setDelegate(std::weak_ptr<MonthGridDelegate> delegate)
{
    assertMainThread();
    gridDelegate_ = std::move(delegate);
    // Cells come from the delegate, which may register its cells only now: they are asked for
    // at the next use of the grid.
    needsLoad_ = configuration_.has_value();
}

void MonthGridView::registerNib(const kit::Nib &nib, const QString &identifier)
{
    kit::CollectionView::registerNib(nib, identifier);
    // A load that is waiting can go ahead now that a cell type is registered. When nothing is
    // waiting, the call does nothing.
    ensureLoaded();
}

void MonthGridView::registerClass(const kit::ViewClass &cellClass, const QString &identifier)
{
    kit::CollectionView::registerClass(cellClass, identifier);
    ensureLoaded();
}

// Loads the collection view if a load is due. Public operations call this first, so setup can
// happen in any order; without a configuration or a delegate the load stays due and a later call
// tries again.
void MonthGridView::ensureLoaded()
{
    if (!needsLoad_ || !configuration_ || !gridDelegate())
        return;
    // Cleared before the reload, since the delegate may call the grid while cells are made and
    // would otherwise start a second load.
    needsLoad_ = false;
    kit::CollectionView::setDataSource(adapter_);
    // The first load makes the cells of the shown page only, once it is there; a later one keeps
    // the keyboard's item through the reload, which needs its cells made in it.
    holdCells_ = !everLoaded_;
    everLoaded_ = true;
    reloadData();
    holdCells_ = false;
    // Records the height the frames were made for, so the next layout pass does not take it for a
    // resize.
    preparedHeight_ = viewportSize().height();
    setContentOffset(QPointF(0, offsetOfPage(currentPage_)));
}

// ---------------------------------------------------------------- pages

void MonthGridView::rebuild()
{
    auto ds = gridDataSource();
    pages_.clear();
    // The cached dates are keyed by page index, which may mean another month after a rebuild, so
    // they go together with the pages.
    dates_.clear();
    configuration_.reset();
    if (!ds) {
        kit::CollectionView::setDataSource({});
        reloadData();
        return;
    }
    MonthGridConfiguration config = ds->configuration(*this);
    if (config.numberOfRows != rowsPerPage)
        foundation::print(QStringLiteral("Month grid: %1 rows asked; a page always has %2").arg(config.numberOfRows).arg(rowsPerPage));
    const int firstWeekday = config.firstDayOfWeek && *config.firstDayOfWeek >= 1 && *config.firstDayOfWeek <= 7
                                 ? *config.firstDayOfWeek
                                 : config.calendar.firstWeekday();
    configuration_ = config;
    // Stores the resolved weekday back, so the configuration kept here holds a value from 1 to 7
    // even when the data source gave none or one out of range.
    configuration_->firstDayOfWeek = firstWeekday;
    const MonthGridCalendar &cal = configuration_->calendar;
    if (config.endDate >= config.startDate) {
        const auto from = cal.day(config.startDate), to = cal.day(config.endDate);
        // Walks month by month and includes both end months whole: November 2024 to February 2025
        // gives four pages, with the year advanced after December. An end before the start gives
        // no pages.
        for (int y = from.year, m = from.month; y < to.year || (y == to.year && m <= to.month);) {
            Page page;
            page.year = y;
            page.month = m;
            page.days = cal.daysInMonth(y, m);
            const auto first = cal.startOfDay(y, m, 1);
            const int weekday = first ? cal.day(*first).weekday : 1;
            // Counts the places before day 1. With weeks starting on Monday (2) and a first day on
            // Sunday (1), (1 - 2 + 7) % 7 = 6, so day 1 takes the last column; adding a week keeps
            // the remainder from going negative.
            page.leading = (weekday - firstWeekday + daysPerWeek) % daysPerWeek;
            pages_.push_back(page);
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    // Keeps the page index valid when the range shrinks; with no pages it becomes 0. Code that
    // indexes the pages must still check that there are any.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, int(pages_.size()) - 1));
    // Empties the collection view first, so cells of the old pages are gone even if the new load
    // has to wait for a delegate.
    kit::CollectionView::setDataSource({});
    reloadData();
    needsLoad_ = true;
    ensureLoaded();
}

// Counts months from the first page, since pages are consecutive months. With November 2024 in
// front, February 2025 is (2025 - 2024) * 12 + (2 - 11) = 3. Dates outside the range give nullopt.
std::optional<int> MonthGridView::pageOf(Date date) const
{
    if (pages_.empty() || !configuration_)
        return std::nullopt;
    const auto d = configuration_->calendar.day(date);
    const int index = (d.year - pages_.front().year) * 12 + (d.month - pages_.front().month);
    if (index < 0 || index >= int(pages_.size()))
        return std::nullopt;
    return index;
}

// Returns the start of the day at a place, computing a page's dates on first use and caching them.
// The indices must be valid; dateAt() is the checked way in.
Date MonthGridView::dateOf(int page, int item) const
{
    auto &dates = dates_[page];
    if (dates.empty()) {
        const Page &p = pages_[page];
        dates.reserve(itemsPerPage);
        for (int i = 0; i < itemsPerPage; ++i) {
            // Relies on days rolling over into neighbouring months. June 2025 with 6 leading
            // places begins with day -5, which is 26 May, and its item 36 is day 31, which is 1
            // July.
            const auto d = configuration_->calendar.startOfDay(p.year, p.month, 1 + i - p.leading);
            dates.push_back(d ? *d : Date());
        }
    }
    return dates[item];
}

bool MonthGridView::belongsToPage(int page, int item) const
{
    const Page &p = pages_[page];
    return item >= p.leading && item < p.leading + p.days;
}

// Tells whether a place gets a cell. The month's own days do; places before and after them follow
// the inDates and outDates settings.
bool MonthGridView::isGenerated(int page, int item) const
{
    const Page &p = pages_[page];
    if (item < p.leading)
        return configuration_->inDates == MonthGridOutsideDays::fillPage;
    if (item >= p.leading + p.days)
        return configuration_->outDates == MonthGridOutsideDays::fillPage;
    return true;
}

// Requires a page for the date and, with strict boundaries, a place between the two end days. The
// date is expected to be the start of a day.
bool MonthGridView::isSelectable(Date date) const
{
    if (!configuration_ || !pageOf(date))
        return false;
    if (configuration_->hasStrictBoundaries.value_or(false)) {
        const MonthGridCalendar &cal = configuration_->calendar;
        // The bounds are brought to the start of their days, so a start date of 15:00 still admits
        // its own day, whose start is earlier than 15:00.
        return date >= cal.startOfDay(configuration_->startDate) && date <= cal.startOfDay(configuration_->endDate);
    }
    return true;
}

// Takes a snapshot of one place. The selected flag is read from selected_ at this moment, so
// callers change the selection first and build the state afterwards.
MonthGridCellState MonthGridView::stateFor(int page, int item, std::optional<MonthGridSelectionOrigin> origin) const
{
    MonthGridCellState s;
    s.date = dateOf(page, item);
    const auto day = configuration_->calendar.day(s.date);
    s.dayText = QString::number(day.day);
    s.weekday = MonthGridWeekday(std::clamp(day.weekday, 1, 7));
    s.belongsToShownMonth = belongsToPage(page, item);
    s.isSelected = selected_ && *selected_ == s.date;
    s.selectionOrigin = origin;
    return s;
}

// Finds the date on the page of its own month, even if it also appears as a leading or trailing
// day elsewhere. With 6 leading places, the 15th is item 6 + 15 - 1 = 20.
std::optional<IndexPath> MonthGridView::indexPathForDate(Date date) const
{
    const auto page = pageOf(date);
    if (!page)
        return std::nullopt;
    const int item = pages_[*page].leading + configuration_->calendar.day(date).day - 1;
    return IndexPath::forItem(item, *page);
}

std::optional<Date> MonthGridView::dateAt(const IndexPath &p) const
{
    if (p.section < 0 || p.section >= int(pages_.size()) || p.row < 0 || p.row >= itemsPerPage)
        return std::nullopt;
    return dateOf(p.section, p.row);
}

std::optional<MonthGridCellState> MonthGridView::cellState(Date date) const
{
    if (!configuration_)
        return std::nullopt;
    const auto p = indexPathForDate(configuration_->calendar.startOfDay(date));
    if (!p)
        return std::nullopt;
    return stateFor(p->section, p->row, std::nullopt);
}

MonthGridDayCell *MonthGridView::visibleCell(const IndexPath &p) const
{
    return dynamic_cast<MonthGridDayCell *>(cellForItem(p));
}

MonthGridDayCell *MonthGridView::cellForDate(Date date) const
{
    // A cell can only be found after loading, so even this const lookup may have to carry out the
    // load that is due.
    const_cast<MonthGridView *>(this)->ensureLoaded();
    if (!configuration_ || pages_.empty())
        return nullptr;
    // A leading or trailing day of the page shown comes before its place on its own page.
    const Date day = configuration_->calendar.startOfDay(date);
    for (int item = 0; item < itemsPerPage; ++item) {
        if (dateOf(currentPage_, item) == day)
            if (auto *cell = visibleCell(IndexPath::forItem(item, currentPage_)))
                return cell;
    }
    const auto p = indexPathForDate(day);
    return p ? visibleCell(*p) : nullptr;
}

// Lists only the days of the shown month, without the leading and trailing ones; reload() relies
// on the first entry being the first of the month.
MonthGridVisibleDates MonthGridView::visibleMonthDates() const
{
    MonthGridVisibleDates visible;
    if (!configuration_ || pages_.empty())
        return visible;
    const Page &p = pages_[currentPage_];
    for (int i = p.leading; i < p.leading + p.days; ++i)
        visible.monthDates.emplace_back(dateOf(currentPage_, i), IndexPath::forItem(i, currentPage_));
    return visible;
}

// ---------------------------------------------------------------- selection

// A date of the shown page and of a neighbouring page can be one day (a leading or trailing
// day); every visible cell of it is redrawn.
void MonthGridView::redraw(std::optional<Date> date)
{
    auto d = gridDelegate();
    if (!date || !d)
        return;
    for (kit::CollectionViewCell *cell : visibleCells()) {
        const auto p = indexPath(cell);
        auto *day = dynamic_cast<MonthGridDayCell *>(cell);
        if (!p || !day || dateOf(p->section, p->row) != *date)
            continue;
        const MonthGridCellState state = stateFor(p->section, p->row, std::nullopt);
        // Compared before the flag is set, so assistive technology hears of real changes only,
        // while the delegate is asked to display the cell in either case.
        const bool changed = cell->isSelected() != state.isSelected;
        cell->setSelected(state.isSelected);
        d->willDisplayCell(*this, *day, state.date, state, *p);
        if (changed)
            kit::AccessibleView::selectionChanged(cell, state.isSelected);
    }
}

// Moves the single selection to a date, which must be the start of a day. When notifying, the
// delegate can refuse first, then hears of the old day's deselection, then of the new selection.
// It is not asked whether the old day may be deselected.
void MonthGridView::selectDate(Date date, bool notify, MonthGridSelectionOrigin origin)
{
    const auto p = indexPathForDate(date);
    if (!p || !isSelectable(date)) {
        foundation::print(QStringLiteral("Month grid: %1 is outside the calendar's range; not selected").arg(date.toIsoString()));
        return;
    }
    if (notify) {
        if (auto d = gridDelegate()) {
            const MonthGridCellState state = stateFor(p->section, p->row, origin);
            if (!d->shouldSelectDate(*this, date, visibleCell(*p), state, *p))
                return;
        }
    }
    // The delegate may have changed the selection while it was asked: read it again.
    const std::optional<Date> previous = selected_;
    // Selecting the day that is already selected skips the deselection, but the steps below still
    // redraw it and report the selection again.
    if (previous && *previous != date) {
        // Cleared before the redraw and the callback, so both see the old day as no longer
        // selected and the delegate does not find two selected days.
        selected_.reset();
        redraw(previous);
        if (notify)
            if (auto d = gridDelegate(); d)
                if (const auto old = indexPathForDate(*previous)) {
                    const MonthGridCellState state = stateFor(old->section, old->row, origin);
                    d->didDeselectDate(*this, *previous, visibleCell(*old), state, *old);
                }
    }
    selected_ = date;
    redraw(date);
    kit::AccessibleView::setCurrentItem(this, focusedItemView());
    if (notify) {
        if (auto d = gridDelegate()) {
            const MonthGridCellState state = stateFor(p->section, p->row, origin);
            d->didSelectDate(*this, date, visibleCell(*p), state, *p);
        }
    }
}

// Ends the selection if it is on this date and does nothing otherwise. The delegate is asked and
// told only when notifying and when the date still has a page; a selection left outside a rebuilt
// range is cleared without it.
void MonthGridView::deselectDate(Date date, bool notify)
{
    if (!selected_ || *selected_ != date)
        return;
    const auto p = indexPathForDate(date);
    auto d = notify ? gridDelegate() : nullptr;
    if (d && p) {
        const MonthGridCellState state = stateFor(p->section, p->row, std::nullopt);
        if (!d->shouldDeselectDate(*this, date, visibleCell(*p), state, *p))
            return;
    }
    selected_.reset();
    redraw(date);
    if (d && p) {
        const MonthGridCellState state = stateFor(p->section, p->row, std::nullopt);
        d->didDeselectDate(*this, date, visibleCell(*p), state, *p);
    }
}

void MonthGridView::select(const std::vector<Date> &dates, bool notifyDelegate, bool keepSelection)
{
    (void)keepSelection;  // single selection: a new date always ends the previous one
    assertMainThread();
    ensureLoaded();
    if (dates.empty() || !configuration_)
        return;
    // Only the first date counts. It is reduced to the start of its day, the form in which
    // selections are stored and compared.
    selectDate(configuration_->calendar.startOfDay(dates.front()), notifyDelegate, MonthGridSelectionOrigin::programmatic);
}

void MonthGridView::deselect(const std::vector<Date> &dates, bool notifyDelegate, bool keepDeselection)
{
    (void)keepDeselection;
    assertMainThread();
    ensureLoaded();
    if (!configuration_)
        return;
    for (const Date &date : dates)
        deselectDate(configuration_->calendar.startOfDay(date), notifyDelegate);
}

void MonthGridView::userTapped(const IndexPath &p)
{
    // Taps during a paging gesture are dropped, so moving the pages does not change the selection.
    if (!configuration_ || inGesture_)
        return;
    // Hidden cells take no clicks, as on the platform.
    if (auto *cell = visibleCell(p); cell && (cell->isHidden() || cell->isDayHidden()))
        return;
    const auto date = dateAt(p);
    if (!date)
        return;
    // The keyboard continues from the tapped day, even if the delegate then refuses to select it.
    keyboard_ = *date;
    selectDate(*date, true, MonthGridSelectionOrigin::user);
}

bool MonthGridView::isOnShownPage(Date date) const
{
    const auto page = pageOf(date);
    return page && *page == currentPage_;
}

// Picks the day that keys act on: the last keyboard day, else the selected day, else today, each
// only if it is selectable and its month is shown. Failing these, it is the first of the shown
// month, so paging away leaves a starting point on the new page.
std::optional<Date> MonthGridView::keyboardDate() const
{
    if (!configuration_ || pages_.empty())
        return std::nullopt;
    const MonthGridCalendar &calendar = configuration_->calendar;
    for (const std::optional<Date> &day : {keyboard_, selected_, std::optional<Date>(calendar.startOfDay(dispatch::now()))})
        if (day && isOnShownPage(*day) && isSelectable(*day))
            return day;
    const Page &page = pages_[currentPage_];
    return calendar.startOfDay(page.year, page.month, 1);
}

kit::View *MonthGridView::focusedItemView() const
{
    const auto day = keyboardDate();
    const auto p = day ? indexPathForDate(*day) : std::nullopt;
    return p ? visibleCell(*p) : nullptr;
}

// Moves the keyboard's day without selecting it. A day in another month brings up its page at
// once, unanimated, with the delegate told; a day that cannot be selected leaves everything as it
// was.
void MonthGridView::moveKeyboardDate(Date date)
{
    if (!isSelectable(date))
        return;
    keyboard_ = date;
    if (!isOnShownPage(date))
        scroll(date, true, false);
    kit::AccessibleView::setCurrentItem(this, focusedItemView());
}

bool MonthGridView::keyPressed(QKeyEvent *event)
{
    if (!configuration_)
        return kit::CollectionView::keyPressed(event);
    const auto from = keyboardDate();
    // With no pages there is no day to move from; the key counts as handled and goes no further.
    if (!from)
        return true;
    const MonthGridCalendar &calendar = configuration_->calendar;
    const auto day = calendar.day(*from);
    // Steps are taken on plain calendar dates and turned into an instant only at the end, so days
    // of 23 or 25 hours do not shift the result.
    const QDate at(day.year, day.month, day.day);
    QDate to;
    switch (event->key()) {
    case Qt::Key_Left: to = at.addDays(-1); break;
    case Qt::Key_Right: to = at.addDays(1); break;
    case Qt::Key_Up: to = at.addDays(-daysPerWeek); break;
    case Qt::Key_Down: to = at.addDays(daysPerWeek); break;
    // The same day of the neighbour month, or its last day when it is shorter.
    case Qt::Key_PageUp: to = at.addMonths(-1); break;
    case Qt::Key_PageDown: to = at.addMonths(1); break;
    case Qt::Key_Home: to = QDate(day.year, day.month, 1); break;
    case Qt::Key_End: to = QDate(day.year, day.month, calendar.daysInMonth(day.year, day.month)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The keyboard's day is tapped as a click would tap it.
        tapDate(*from);
        return true;
    default: return kit::CollectionView::keyPressed(event);
    }
    if (const auto target = calendar.startOfDay(to.year(), to.month(), to.day()))
        moveKeyboardDate(*target);
    // An arrow or paging key is consumed even when the move was refused at the edge of the range,
    // so it does not scroll the view instead.
    return true;
}

// Sends a date through the same path as a click, with the same checks for gestures and hidden
// cells, using its place on the page of its own month. A date outside the range is ignored.
void MonthGridView::tapDate(Date date)
{
    assertMainThread();
    ensureLoaded();
    if (!configuration_)
        return;
    if (const auto p = indexPathForDate(configuration_->calendar.startOfDay(date)))
        userTapped(*p);
}

// ---------------------------------------------------------------- scrolling

double MonthGridView::pageHeight() const
{
    return viewportSize().height();
}

// The resting offset lines the page up below the top inset: with pages of 600 and an inset of 20,
// page 2 rests at 1180.
double MonthGridView::offsetOfPage(int page) const
{
    return page * pageHeight() - contentInset().top;
}

// Makes a page the current one once scrolling has ended. The index is updated first, so the
// accessibility focus, the delegate and the completion, which run in that order, find the new page
// when they query the grid.
void MonthGridView::settle(int page, bool notify, std::function<void()> completion)
{
    currentPage_ = page;
    kit::AccessibleView::setCurrentItem(this, focusedItemView());
    if (notify)
        if (auto d = gridDelegate())
            d->didScrollToMonth(*this, visibleMonthDates());
    if (completion)
        completion();
}

void MonthGridView::moveToPage(int page, bool animated, bool notify, std::function<void()> completion)
{
    // A new move replaces an unfinished one, whose delegate notice and completion are then
    // dropped.
    pendingSettle_.reset();
    const QPointF target(0, std::clamp(offsetOfPage(page), minimumContentOffset().y(), maximumContentOffset().y()));
    // An offset already on target has nothing to animate, so the move settles here instead of
    // waiting for the end of an animation.
    if (!animated || target == contentOffset()) {
        setContentOffset(target, false);
        settle(page, notify, std::move(completion));
        return;
    }
    // Stored before the animation starts, because the adapter looks for it when the animation
    // ends.
    pendingSettle_ = PendingSettle{page, notify, std::move(completion)};
    setContentOffset(target, true);
}

void MonthGridView::scroll(Date date, bool notifyDelegate, bool animated, ScrollPosition, double extraAddedOffset,
                           std::function<void()> completion)
{
    (void)extraAddedOffset;  // pages always rest on their own top
    assertMainThread();
    ensureLoaded();
    if (!configuration_)
        return;
    const auto page = pageOf(date);
    // A date without a page ends the call here: nothing moves and the completion does not run.
    if (!page) {
        foundation::print(QStringLiteral("Month grid: %1 is outside the calendar's range; not shown").arg(date.toIsoString()));
        return;
    }
    moveToPage(*page, animated, notifyDelegate, std::move(completion));
}

void MonthGridView::reload(std::optional<Date> anchorDate, std::function<void()> completion)
{
    assertMainThread();
    // Read before the rebuild, which replaces the pages. Keeping the date and not the index holds
    // the month in place: if the range now starts one month earlier, the same month is one page
    // further on.
    const auto shown = visibleMonthDates();
    const std::optional<Date> keep = anchorDate ? anchorDate
                                                : (shown.monthDates.empty() ? std::nullopt : std::optional(shown.monthDates.front().first));
    rebuild();
    if (keep)
        if (const auto page = pageOf(*keep))
            moveToPage(*page, false, anchorDate.has_value(), nullptr);
    if (completion)
        completion();
}

// Notes the page a drag starts from. A second start within the same gesture is ignored, so that
// page stays the reference, and a programmatic scroll in progress loses its pending settle.
void MonthGridView::beginGesture()
{
    if (inGesture_)
        return;
    inGesture_ = true;
    pendingSettle_.reset();
    gestureStartPage_ = currentPage_;
}

// The gesture ends on the page it started from or on a neighbour, whichever way it moved.
void MonthGridView::endGesture()
{
    if (!inGesture_)
        return;
    inGesture_ = false;
    if (pages_.empty())
        return;
    const double h = pageHeight();
    int target = gestureStartPage_;
    if (h > 0) {
        // The distance moved, in pages and signed: from page 3 with a page height of 600, an
        // offset 240 further down gives 0.4.
        const double moved = (contentOffset().y() - offsetOfPage(gestureStartPage_)) / h;
        // Without paging, the view settles on the page nearest to where it was left, however far
        // that is.
        if (!pagingEnabled_) {
            target = int(std::lround(moved)) + gestureStartPage_;
        } else if (std::abs(moved) >= pageTurnThreshold) {
            // Past the threshold at least one page is turned: 0.4 rounds to 0 and is raised to 1.
            // A long drag is capped, so 2.3 pages with a maximum of 1 also turns one.
            const int pages = std::clamp(int(std::lround(std::abs(moved))), 1, maximumPagesPerGesture_);
            target = gestureStartPage_ + (moved > 0 ? pages : -pages);
        }
    }
    target = std::clamp(target, 0, int(pages_.size()) - 1);
    // Returning to the starting page goes the same way, so the delegate hears of a settled page
    // after that too.
    moveToPage(target, true, true, nullptr);
}

bool MonthGridView::horizontalWheel(double dx, const QPointF &)
{
    // A sideways swipe pages as a vertical one does.
    scrollByUser(dx);
    return true;
}

void MonthGridView::layoutContent()
{
    // While cells are held back, a layout pass does nothing; ensureLoaded() and the height change
    // below use this to postpone making cells until the offset is right.
    if (holdCells_)
        return;
    ensureLoaded();
    // Pages take the viewport's height: a new height lays out again on the same page.
    if (!relayingOut_ && configuration_ && viewportSize().height() != preparedHeight_) {
        // Marks the relayout in progress, so a layout pass reached from within it does not start
        // another.
        relayingOut_ = true;
        preparedHeight_ = viewportSize().height();
        // During a gesture or an animated scroll the offset belongs to that movement, so only a
        // settled grid is moved back onto its page.
        const bool settled = !inGesture_ && !pendingSettle_;
        // Settled, the new frames are laid out at the page's new place only, not first at the
        // old offset (another page at the new height).
        holdCells_ = settled;
        layoutDidInvalidate();
        holdCells_ = false;
        if (settled)
            setContentOffset(QPointF(0, offsetOfPage(currentPage_)));
        relayingOut_ = false;
        if (settled)
            return;
    }
    kit::CollectionView::layoutContent();
}

bool MonthGridView::containerMousePress(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mousePress_ = event->position();
    mouseDragging_ = false;
    // A left press counts as taken even if the collection view did not want it, so a drag can also
    // start where there is no cell.
    return kit::CollectionView::containerMousePress(event) || mousePress_.has_value();
}

bool MonthGridView::containerMouseMove(QMouseEvent *event)
{
    if (!mousePress_)
        return kit::CollectionView::containerMouseMove(event);
    const QPointF point = event->position();
    if (!mouseDragging_) {
        // Movement below the platform's drag distance is swallowed and the press remains a click.
        if ((point - *mousePress_).manhattanLength() < QApplication::startDragDistance())
            return true;
        // A drag, not a click: the collection view lets go of its pressed cell.
        kit::CollectionView::containerMouseMove(event);
        mouseDragging_ = true;
        beginGesture();
    }
    // Measured from the press, not from the last event, so steps do not add up errors. Pressing at
    // y 400 and moving up to 250 puts the content 150 past the starting page's offset.
    const double dy = mousePress_->y() - point.y();
    setContentOffset(QPointF(0, offsetOfPage(gestureStartPage_) + dy));
    return true;
}

bool MonthGridView::containerMouseRelease(QMouseEvent *event)
{
    const bool dragged = mouseDragging_;
    mouseDragging_ = false;
    mousePress_.reset();
    // A drag ends as a paging gesture and the release is not passed on, so it does not also count
    // as a click on the cell under the pointer.
    if (dragged) {
        endGesture();
        return true;
    }
    return kit::CollectionView::containerMouseRelease(event);
}
