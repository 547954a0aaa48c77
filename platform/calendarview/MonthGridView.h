#pragma once

#include "platform/calendarview/MonthGridCellState.h"
#include "platform/calendarview/MonthGridConfiguration.h"
#include "platform/calendarview/MonthGridDataSource.h"
#include "platform/calendarview/MonthGridDelegate.h"
#include "platform/calendarview/MonthGridVisibleDates.h"
#include "platform/kit/lists/CollectionView.h"

#include <QPointF>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class MonthGridDayCell;

// A paged month calendar: one month a page, pages one under the other, six rows of seven
// days each, the first column being the configured first day of the week. At most one
// date is selected. Wheel, trackpad and mouse drags move to the neighbour month and snap.
//
// Cells come from the delegate, which dequeues them from this view (registerNib and
// dequeueReusableCell of the collection view). The grid builds its pages from the data
// source's configuration when the data source is set and on reload().
class MonthGridView : public kit::CollectionView {
    Q_OBJECT
public:
    enum class ScrollPosition { none };
    static constexpr int daysPerWeek = 7;
    static constexpr int rowsPerPage = 6;
    // Share of a page a gesture must move to turn it.
    static constexpr double pageTurnThreshold = 0.15;

    explicit MonthGridView(QWidget *parent = nullptr);
    ~MonthGridView() override;

    // Paging settings; set them before the data source and the delegate.
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    // Pages one gesture may turn at most (1: the neighbour month only).
    int maximumPagesPerGesture() const { return maximumPagesPerGesture_; }
    void setMaximumPagesPerGesture(int pages) { maximumPagesPerGesture_ = pages < 1 ? 1 : pages; }
    bool showsHorizontalScrollIndicator() const { return false; }
    void setShowsHorizontalScrollIndicator(bool shows) { (void)shows; }  // pages move vertically

    std::shared_ptr<MonthGridDataSource> gridDataSource() const { return gridDataSource_.lock(); }
    void setDataSource(std::weak_ptr<MonthGridDataSource> dataSource);
    std::shared_ptr<MonthGridDelegate> gridDelegate() const { return gridDelegate_.lock(); }
    void setDelegate(std::weak_ptr<MonthGridDelegate> delegate);

    // Shows the page of the date's month. When the page settles (at once, or at the end of
    // the animation) the delegate hears didScrollToMonth if notifyDelegate. A date outside
    // the range does nothing.
    void scroll(foundation::Date date, bool notifyDelegate, bool animated, ScrollPosition position = ScrollPosition::none,
                double extraAddedOffset = 0, std::function<void()> completion = nullptr);
    // Selects the first date (as the start of its day), ending any other selection.
    // With notifyDelegate the delegate is asked (origin programmatic) and told, also for the
    // date already selected; without, it hears nothing. Visible cells are redrawn either way.
    void select(const std::vector<foundation::Date> &dates, bool notifyDelegate = true, bool keepSelectionIfMultiSelectionAllowed = false);
    void deselect(const std::vector<foundation::Date> &dates, bool notifyDelegate = true, bool keepDeselectionIfMultiSelectionAllowed = false);
    // Asks for the configuration again and redraws every visible cell; page and selection stay.
    // With an anchor date the page of that date is shown instead.
    void reload(std::optional<foundation::Date> anchorDate = std::nullopt, std::function<void()> completion = nullptr);
    // The page on show; empty before the grid has a data source.
    MonthGridVisibleDates visibleMonthDates() const;

    std::optional<foundation::Date> selectedDate() const { return selected_; }
    // The day the keyboard is on, a day of the month shown: where the arrows last put it, else
    // the selected day, else today, else the month's first day. The focus mark is drawn round it
    // and the screen reader hears it as the focused day; nobody else is told of it.
    std::optional<foundation::Date> keyboardDate() const;
    // The state a cell of the date would be drawn from now (the page is the date's month).
    std::optional<MonthGridCellState> cellState(foundation::Date date) const;
    std::optional<kit::IndexPath> indexPathForDate(foundation::Date date) const;
    // The date of an item; nothing outside the pages.
    std::optional<foundation::Date> dateAt(const kit::IndexPath &indexPath) const;
    // The visible cell of a date on the page shown.
    MonthGridDayCell *cellForDate(foundation::Date date) const;
    int numberOfPages() const { return int(pages_.size()); }
    int currentPage() const { return currentPage_; }

    // Registering the day cells lets a grid that has its data source and delegate show its pages.
    void registerNib(const kit::Nib &nib, const QString &identifier);
    void registerClass(const kit::ViewClass &cellClass, const QString &identifier);
    template <typename T>
    void registerClass(const QString &identifier) { registerClass(kit::ViewClass::of<T>(), identifier); }

    // As a click on the date's cell does.
    void tapDate(foundation::Date date);

protected:
    void layoutContent() override;
    // The arrows move the keyboard's day by a day or a week, Page Up and Page Down by a month,
    // Home and End to the month's first and last day, turning to its month when it lies on
    // another page; nothing is selected or told. Return or Space then taps that day as a
    // click would.
    bool keyPressed(QKeyEvent *event) override;
    // The cell of the keyboard's day.
    kit::View *focusedItemView() const override;
    bool containerMousePress(QMouseEvent *event) override;
    bool containerMouseMove(QMouseEvent *event) override;
    bool containerMouseRelease(QMouseEvent *event) override;
    bool horizontalWheel(double dx, const QPointF &containerPoint) override;

private:
    class Layout;
    class Adapter;
    friend class Layout;
    friend class Adapter;

    struct Page {
        int year = 0;
        int month = 0;
        int leading = 0;  // days of the previous month before day 1
        int days = 0;
    };
    struct PendingSettle {
        int page = 0;
        bool notify = false;
        std::function<void()> completion;
    };

    void rebuild();
    void ensureLoaded();
    void assertMainThread() const;
    std::optional<int> pageOf(foundation::Date date) const;
    foundation::Date dateOf(int page, int item) const;
    bool belongsToPage(int page, int item) const;
    bool isGenerated(int page, int item) const;
    bool isSelectable(foundation::Date date) const;
    MonthGridCellState stateFor(int page, int item, std::optional<MonthGridSelectionOrigin> origin) const;
    MonthGridDayCell *visibleCell(const kit::IndexPath &indexPath) const;
    void redraw(std::optional<foundation::Date> date);
    void userTapped(const kit::IndexPath &indexPath);
    bool isOnShownPage(foundation::Date date) const;
    void moveKeyboardDate(foundation::Date date);
    void selectDate(foundation::Date date, bool notify, MonthGridSelectionOrigin origin);
    void deselectDate(foundation::Date date, bool notify);
    double pageHeight() const;
    double offsetOfPage(int page) const;
    void moveToPage(int page, bool animated, bool notify, std::function<void()> completion);
    void settle(int page, bool notify, std::function<void()> completion);
    void beginGesture();
    void endGesture();

    std::shared_ptr<Adapter> adapter_;
    std::weak_ptr<MonthGridDataSource> gridDataSource_;
    std::weak_ptr<MonthGridDelegate> gridDelegate_;
    std::optional<MonthGridConfiguration> configuration_;
    std::vector<Page> pages_;
    mutable std::map<int, std::vector<foundation::Date>> dates_;
    std::optional<foundation::Date> selected_;
    std::optional<foundation::Date> keyboard_;
    int currentPage_ = 0;
    bool pagingEnabled_ = true;
    int maximumPagesPerGesture_ = 1;
    std::optional<PendingSettle> pendingSettle_;
    bool inGesture_ = false;
    int gestureStartPage_ = 0;
    bool mouseDragging_ = false;
    std::optional<QPointF> mousePress_;
    double preparedHeight_ = -1;
    bool relayingOut_ = false;
    bool needsLoad_ = false;
    // Set while the pages' frames are worked out before the grid has moved to the page it shows:
    // no cells are made for the place it is leaving.
    bool holdCells_ = false;
    bool everLoaded_ = false;
};
