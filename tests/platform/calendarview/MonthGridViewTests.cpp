#include "platform/calendarview/MonthGridDayCell.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/views/AccessibleView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

#include <functional>
#include <memory>

using foundation::Date;
using kit::IndexPath;

namespace {

// Answers with a fixed configuration and writes down every callback.
class RecordingGrid : public MonthGridDataSource, public MonthGridDelegate {
public:
    MonthGridConfiguration config;
    QStringList log;
    int configurationRequests = 0;
    std::function<bool(MonthGridView &, Date, const MonthGridCellState &)> onShouldSelect;
    std::vector<MonthGridCellState> drawn;

    MonthGridConfiguration configuration(MonthGridView &) override
    {
        ++configurationRequests;
        return config;
    }
    MonthGridDayCell *cellForDate(MonthGridView &grid, Date, const MonthGridCellState &state, const IndexPath &p) override
    {
        drawn.push_back(state);
        return static_cast<MonthGridDayCell *>(grid.dequeueReusableCell(QStringLiteral("Day"), p));
    }
    void willDisplayCell(MonthGridView &, MonthGridDayCell &cell, Date date, const MonthGridCellState &state,
                         const IndexPath &) override
    {
        drawn.push_back(state);
        if (decorate)
            decorate(cell, date);
    }
    std::function<void(MonthGridDayCell &, Date)> decorate;
    bool shouldSelectDate(MonthGridView &grid, Date date, MonthGridDayCell *, const MonthGridCellState &state, const IndexPath &) override
    {
        log << QStringLiteral("should %1 %2%3")
                   .arg(day(date), state.selectionOrigin == MonthGridSelectionOrigin::user ? QStringLiteral("user") : QStringLiteral("code"),
                        state.isSelected ? QStringLiteral(" selected") : QString());
        return onShouldSelect ? onShouldSelect(grid, date, state) : true;
    }
    void didSelectDate(MonthGridView &, Date date, MonthGridDayCell *cell, const MonthGridCellState &, const IndexPath &) override
    {
        log << QStringLiteral("did select %1%2").arg(day(date), cell ? QString() : QStringLiteral(" (no cell)"));
    }
    void didDeselectDate(MonthGridView &, Date date, MonthGridDayCell *, const MonthGridCellState &, const IndexPath &) override
    {
        log << QStringLiteral("did deselect %1").arg(day(date));
    }
    void didScrollToMonth(MonthGridView &, const MonthGridVisibleDates &visible) override
    {
        log << QStringLiteral("month %1").arg(visible.monthDates.empty() ? QStringLiteral("none") : month(visible.monthDates.front().first));
    }

    QString day(Date date) const
    {
        const auto d = config.calendar.day(date);
        return QStringLiteral("%1-%2-%3").arg(d.year).arg(d.month, 2, 10, QLatin1Char('0')).arg(d.day, 2, 10, QLatin1Char('0'));
    }
    QString month(Date date) const
    {
        const auto d = config.calendar.day(date);
        return QStringLiteral("%1-%2").arg(d.year).arg(d.month, 2, 10, QLatin1Char('0'));
    }
};

struct GridFixture {
    std::shared_ptr<RecordingGrid> model = std::make_shared<RecordingGrid>();
    std::unique_ptr<MonthGridView> grid = std::make_unique<MonthGridView>();

    explicit GridFixture(const QString &zone = QStringLiteral("Europe/Berlin"), std::optional<int> firstWeekday = 2,
                         bool attach = true)
    {
        model->config.calendar = MonthGridCalendar(zone, 2);
        model->config.startDate = *model->config.calendar.startOfDay(2021, 12, 15);
        model->config.endDate = *model->config.calendar.startOfDay(2031, 12, 15);
        model->config.firstDayOfWeek = firstWeekday;
        grid->setPagingEnabled(true);
        grid->setShowsVerticalScrollIndicator(false);
        grid->resize(350, 300);
        grid->show();
        grid->registerClass<MonthGridDayCell>(QStringLiteral("Day"));
        grid->setDelegate(model);
        if (attach)
            grid->setDataSource(model);
    }
    Date day(int y, int m, int d) const { return *model->config.calendar.startOfDay(y, m, d); }
    QString shownMonth() const
    {
        const auto v = grid->visibleMonthDates();
        return v.monthDates.empty() ? QStringLiteral("none") : model->month(v.monthDates.front().first);
    }
    void click(Date date)
    {
        auto *cell = grid->cellForDate(date);
        ASSERT_TRUE(cell) << "not on screen";
        const QPointF at = cell->geometry().center();
        QWidget *target = grid->contentContainer();
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
};

}  // namespace

TEST(MonthGridPages, RangeEndsBoundThePagesAndDatesOutsideAreRefused)
{
    dispatch::ScopedVirtualClock clock;
    GridFixture f;
    EXPECT_EQ(f.grid->numberOfPages(), 121);  // December 2021 … December 2031

    f.grid->scroll(f.day(2031, 12, 31), true, false);
    f.grid->scroll(f.day(2021, 12, 1), true, false);
    EXPECT_EQ(f.model->log, (QStringList{QStringLiteral("month 2031-12"), QStringLiteral("month 2021-12")}));

    f.model->log.clear();
    f.grid->scroll(f.day(2021, 11, 30), true, false);
    f.grid->scroll(f.day(2032, 1, 1), true, true);
    f.grid->select({f.day(2032, 1, 1)}, true);
    clock->advance(1);
    EXPECT_TRUE(f.model->log.isEmpty()) << f.model->log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.shownMonth(), QStringLiteral("2021-12"));
    EXPECT_FALSE(f.grid->selectedDate());

    // Strict boundaries keep the days of the end months outside the range unselectable.
    f.model->config.hasStrictBoundaries = true;
    f.grid->reload();
    f.grid->select({f.day(2021, 12, 14)}, false);
    EXPECT_FALSE(f.grid->selectedDate());
    f.grid->select({f.day(2021, 12, 15)}, false);
    EXPECT_EQ(f.grid->selectedDate(), f.day(2021, 12, 15));
}

TEST(MonthGridPages, DaysStartAtTheirFirstInstantAcrossDaylightSavingChanges)
{
    struct Case {
        const char *zone;
        int year, month, day;
        const char *startUtc;    // the start of that day
        double hoursLong;        // until the next day starts
    };
    const Case cases[] = {
        {"Europe/Berlin", 2026, 3, 29, "2026-03-28T23:00:00.000000Z", 23},
        {"Europe/Berlin", 2026, 10, 25, "2026-10-24T22:00:00.000000Z", 25},
        // Havana skips its midnight in spring: the day begins at 01:00.
        {"America/Havana", 2026, 3, 8, "2026-03-08T05:00:00.000000Z", 23},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        GridFixture f(QString::fromLatin1(c.zone));
        f.grid->scroll(f.day(c.year, c.month, 15), false, false);
        const auto month = f.grid->visibleMonthDates().monthDates;
        ASSERT_EQ(int(month.size()), c.month == 3 ? 31 : 31);
        const Date start = month[c.day - 1].first;
        EXPECT_EQ(start.toIsoString(), QString::fromLatin1(c.startUtc));
        EXPECT_DOUBLE_EQ(month[c.day].first.timeIntervalSince(start) / 3600, c.hoursLong);
        const auto state = f.grid->cellState(start.addingTimeInterval(6 * 3600));
        ASSERT_TRUE(state);
        EXPECT_EQ(state->date, start);
        EXPECT_EQ(state->dayText, QString::number(c.day));
        // Every day of the month once, in order.
        for (int i = 0; i < int(month.size()); ++i)
            EXPECT_EQ(f.model->config.calendar.day(month[i].first).day, i + 1);
    }
}

TEST(MonthGridPages, TheFirstColumnIsTheConfiguredFirstWeekdayOnSixRows)
{
    struct Case {
        std::optional<int> firstWeekday;
        int leading;   // December 2026 begins on a Tuesday
    };
    // Unset: the calendar's own (Monday here).
    const Case cases[] = {{1, 2}, {2, 1}, {7, 3}, {std::nullopt, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstWeekday.value_or(0));
        GridFixture f(QStringLiteral("Europe/Berlin"), c.firstWeekday);
        f.grid->scroll(f.day(2026, 12, 1), false, false);
        const auto month = f.grid->visibleMonthDates().monthDates;
        ASSERT_EQ(month.size(), 31u);
        EXPECT_EQ(month.front().second, (IndexPath{f.grid->currentPage(), c.leading}));
        const int first = c.firstWeekday.value_or(2);
        for (int item = 0; item < 42; ++item) {
            const auto date = f.grid->dateAt({f.grid->currentPage(), item});
            ASSERT_TRUE(date);
            const auto state = f.grid->cellState(*date);
            EXPECT_EQ(int(f.model->config.calendar.day(*date).weekday), (first - 1 + item) % 7 + 1);
            (void)state;
        }
        EXPECT_FALSE(f.grid->dateAt({f.grid->currentPage(), 42}));
        // The leading and trailing days are generated but belong to no shown month.
        int own = 0;
        f.model->drawn.clear();
        f.grid->reload();
        for (const auto &s : f.model->drawn)
            own += s.belongsToShownMonth ? 1 : 0;
        EXPECT_EQ(f.model->drawn.size() % 42, 0u);
        EXPECT_EQ(own * 42, 31 * int(f.model->drawn.size()));
    }
}

TEST(MonthGridSelection, ATimeOfDayIsSelectedAsTheStartOfItsDay)
{
    GridFixture f;
    f.grid->scroll(f.day(2026, 12, 1), false, false);
    const Date afternoon = f.day(2026, 12, 15).addingTimeInterval(14.5 * 3600);
    f.model->drawn.clear();
    f.grid->select({afternoon}, true);
    EXPECT_EQ(f.grid->selectedDate(), f.day(2026, 12, 15));
    EXPECT_EQ(f.model->log, (QStringList{QStringLiteral("should 2026-12-15 code"), QStringLiteral("did select 2026-12-15")}));
    ASSERT_EQ(f.model->drawn.size(), 1u);
    EXPECT_TRUE(f.model->drawn.front().isSelected);
    EXPECT_EQ(f.model->drawn.front().date, f.day(2026, 12, 15));
}

TEST(MonthGridSelection, ReselectingAsksAgainWithNotificationAndOnlyRedrawsWithout)
{
    GridFixture f;
    f.grid->scroll(f.day(2026, 12, 1), false, false);
    f.grid->select({f.day(2026, 12, 15)}, true);
    f.grid->select({f.day(2026, 12, 15)}, true);
    EXPECT_EQ(f.model->log.count(QStringLiteral("should 2026-12-15 code selected")), 1);
    EXPECT_EQ(f.model->log.count(QStringLiteral("did select 2026-12-15")), 2);

    f.model->log.clear();
    f.model->drawn.clear();
    f.grid->select({f.day(2026, 12, 16)}, false);
    EXPECT_TRUE(f.model->log.isEmpty());
    // The old day and the new one are drawn from their new states.
    ASSERT_EQ(f.model->drawn.size(), 2u);
    EXPECT_FALSE(f.model->drawn[0].isSelected);
    EXPECT_EQ(f.model->drawn[0].date, f.day(2026, 12, 15));
    EXPECT_TRUE(f.model->drawn[1].isSelected);

    // Another day with notification ends the old selection, told.
    f.grid->select({f.day(2026, 12, 20)}, true);
    EXPECT_EQ(f.model->log, (QStringList{QStringLiteral("should 2026-12-20 code"), QStringLiteral("did deselect 2026-12-16"),
                                         QStringLiteral("did select 2026-12-20")}));
    // A day off screen is selected without a cell.
    f.model->log.clear();
    f.grid->select({f.day(2027, 5, 3)}, true);
    EXPECT_EQ(f.model->log.last(), QStringLiteral("did select 2027-05-03 (no cell)"));
}

TEST(MonthGridSelection, AClickOnTheSelectedDayAsksAgainAndMayDeselectFromInside)
{
    GridFixture f;
    f.grid->scroll(f.day(2026, 12, 1), false, false);
    f.click(f.day(2026, 12, 15));
    EXPECT_EQ(f.model->log, (QStringList{QStringLiteral("should 2026-12-15 user"), QStringLiteral("did select 2026-12-15")}));

    // As the screens do: a second click on the selected day deselects it from inside the question.
    f.model->onShouldSelect = [](MonthGridView &grid, Date date, const MonthGridCellState &state) {
        if (!state.isSelected)
            return true;
        grid.deselect({date}, true);
        return false;
    };
    f.model->log.clear();
    f.click(f.day(2026, 12, 15));
    EXPECT_EQ(f.model->log, (QStringList{QStringLiteral("should 2026-12-15 user selected"), QStringLiteral("did deselect 2026-12-15")}));
    EXPECT_FALSE(f.grid->selectedDate());

    // Hidden cells (days of the neighbouring months) take no clicks.
    f.model->log.clear();
    const Date november30 = f.day(2026, 11, 30);
    f.grid->cellForDate(november30)->setDayHidden(true);
    f.click(november30);
    EXPECT_TRUE(f.model->log.isEmpty());
}

TEST(MonthGridPages, VisibleMonthDatesAreEmptyUntilTheGridHasItsDataSource)
{
    GridFixture f(QStringLiteral("Europe/Berlin"), 2, false);
    EXPECT_TRUE(f.grid->visibleMonthDates().monthDates.empty());
    f.grid->reload();
    f.grid->select({f.day(2026, 12, 15)}, true);
    f.grid->scroll(f.day(2026, 12, 15), true, false);
    EXPECT_TRUE(f.grid->visibleMonthDates().monthDates.empty());
    EXPECT_TRUE(f.model->log.isEmpty());

    f.grid->setDataSource(f.model);
    f.grid->scroll(f.day(2026, 12, 15), true, false);
    EXPECT_EQ(f.shownMonth(), QStringLiteral("2026-12"));
    EXPECT_EQ(f.grid->visibleMonthDates().monthDates.front().first, f.day(2026, 12, 1));
}

TEST(MonthGridPaging, GesturesTurnToTheNeighbourMonthAndSnap)
{
    dispatch::ScopedVirtualClock clock;
    GridFixture f;
    f.grid->scroll(f.day(2026, 12, 1), false, false);
    const double page = f.grid->viewportSize().height();
    ASSERT_GT(page, 0);
    auto settle = [&] { clock->advance(kit::ScrollView::wheelIdleInterval + kit::ScrollView::scrollAnimationDuration + 0.01); };

    struct Case {
        double pages;
        const char *month;
    };
    // From December 2026 each time: a small move snaps back; a long one turns one page only.
    const Case cases[] = {{0.05, "2026-12"}, {0.5, "2027-01"}, {-0.3, "2026-11"}, {3.2, "2027-01"}, {-4, "2026-11"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pages);
        f.grid->scroll(f.day(2026, 12, 1), false, false);
        f.model->log.clear();
        f.grid->scrollByUser(c.pages * page);
        EXPECT_TRUE(f.model->log.isEmpty());
        settle();
        EXPECT_EQ(f.model->log, QStringList{QStringLiteral("month %1").arg(QLatin1String(c.month))});
        EXPECT_DOUBLE_EQ(f.grid->contentOffset().y(), f.grid->currentPage() * page);
    }

    // A mouse drag pages too, and is no click.
    f.grid->scroll(f.day(2026, 12, 1), false, false);
    f.model->log.clear();
    QWidget *target = f.grid->contentContainer();
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, QPointF(100, 250), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(100, 200), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(100, 100), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(100, 100), Qt::NoButton);
    settle();
    EXPECT_EQ(f.model->log, QStringList{QStringLiteral("month 2027-01")});
    EXPECT_FALSE(f.grid->selectedDate());

    // An animated scroll settles at the end of its animation and tells once.
    f.model->log.clear();
    f.grid->scroll(f.day(2027, 6, 1), true, true);
    EXPECT_TRUE(f.model->log.isEmpty());
    clock->advance(kit::ScrollView::scrollAnimationDuration);
    EXPECT_EQ(f.model->log, QStringList{QStringLiteral("month 2027-06")});
}

TEST(MonthGridPages, ReloadAsksForTheConfigurationAndKeepsPageAndSelection)
{
    GridFixture f;
    f.grid->scroll(f.day(2027, 3, 1), false, false);
    f.grid->select({f.day(2027, 3, 9)}, false);
    const int asked = f.model->configurationRequests;
    f.model->drawn.clear();
    f.grid->reload();
    EXPECT_EQ(f.model->configurationRequests, asked + 1);
    EXPECT_EQ(f.shownMonth(), QStringLiteral("2027-03"));
    EXPECT_EQ(f.grid->selectedDate(), f.day(2027, 3, 9));
    EXPECT_FALSE(f.model->drawn.empty());
    int selected = 0;
    for (const auto &s : f.model->drawn)
        selected += s.isSelected ? 1 : 0;
    EXPECT_EQ(selected, 2);  // cellForDate, then willDisplayCell, of the one selected day
    EXPECT_TRUE(f.model->log.isEmpty());

    // A new height keeps the page.
    f.grid->resize(350, 420);
    QApplication::processEvents();
    EXPECT_EQ(f.shownMonth(), QStringLiteral("2027-03"));
    EXPECT_DOUBLE_EQ(f.grid->contentOffset().y(), f.grid->currentPage() * f.grid->viewportSize().height());
}

namespace {

// A key pressed on the grid's keyboard widget.
void press(MonthGridView &grid, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(grid.contentContainer()->parentWidget(), &event);
}

}  // namespace

// The keys walk the keyboard's day from the chosen day: by a day, a week, a month (the same
// day, or the last of a shorter month) and to the month's ends, turning the page when the day
// lies in another month. Only the month coming into view is told; the choice stays as it was.
TEST(MonthGridKeyboard, KeysWalkTheKeyboardsDayAndTellNoSelection)
{
    dispatch::ScopedVirtualClock clock(Date::fromSecondsSince1970(1'797'418'800.0));  // 16 Dec 2026, noon in Berlin
    GridFixture f;
    f.grid->scroll(f.day(2026, 12, 1), false, false);
    EXPECT_EQ(f.grid->keyboardDate(), f.day(2026, 12, 16)) << "today, while nothing is chosen";
    f.grid->select({f.day(2026, 12, 10)}, false);
    EXPECT_EQ(f.grid->keyboardDate(), f.day(2026, 12, 10)) << "the chosen day";

    struct Step {
        Qt::Key key;
        int y, m, d;
        const char *told;
    };
    const Step steps[] = {
        {Qt::Key_Right, 2026, 12, 11, nullptr}, {Qt::Key_Down, 2026, 12, 18, nullptr},  {Qt::Key_Left, 2026, 12, 17, nullptr},
        {Qt::Key_Up, 2026, 12, 10, nullptr},    {Qt::Key_End, 2026, 12, 31, nullptr},   {Qt::Key_Right, 2027, 1, 1, "month 2027-01"},
        {Qt::Key_End, 2027, 1, 31, nullptr},    {Qt::Key_PageDown, 2027, 2, 28, "month 2027-02"},
        {Qt::Key_PageUp, 2027, 1, 28, "month 2027-01"}, {Qt::Key_Home, 2027, 1, 1, nullptr},
        {Qt::Key_Left, 2026, 12, 31, "month 2026-12"},  {Qt::Key_PageUp, 2026, 11, 30, "month 2026-11"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << int(step.key) << " to " << step.m << "/" << step.d);
        f.model->log.clear();
        press(*f.grid, step.key);
        EXPECT_EQ(f.grid->keyboardDate(), f.day(step.y, step.m, step.d));
        EXPECT_EQ(f.model->log, step.told ? QStringList{QString::fromLatin1(step.told)} : QStringList());
        EXPECT_EQ(f.grid->selectedDate(), f.day(2026, 12, 10));
        // The screen reader's current item is the keyboard's day, drawn on the page shown.
        EXPECT_EQ(kit::AccessibleView::currentItem(f.grid.get()), f.grid->cellForDate(f.day(step.y, step.m, step.d)));
    }
    // The first day of the range is as far as the keys go back.
    f.grid->scroll(f.day(2021, 12, 1), false, false);
    press(*f.grid, Qt::Key_Home);
    press(*f.grid, Qt::Key_PageUp);
    EXPECT_EQ(f.model->day(*f.grid->keyboardDate()), QStringLiteral("2021-12-01"));
}

// A day says its whole date and then what its cell marks ("with tasks"); a day without the mark,
// and a cell reused for another day, say the date alone.
TEST(MonthGridAccessibility, ADaysNameSaysWhatItsCellMarks)
{
    dispatch::ScopedVirtualClock clock(Date::fromSecondsSince1970(1'797'418'800.0));  // 16 Dec 2026, noon in Berlin
    GridFixture f(QStringLiteral("Europe/Berlin"), 2, false);
    const Date marked = f.day(2026, 12, 18);
    f.model->decorate = [&](MonthGridDayCell &cell, Date date) {
        cell.setSpokenDetail(date == marked ? QStringLiteral("with tasks") : QString());
    };
    f.grid->setDataSource(f.model);
    f.grid->scroll(f.day(2026, 12, 1), false, false);
    QCoreApplication::processEvents();
    MonthGridDayCell *withTasks = f.grid->cellForDate(marked);
    MonthGridDayCell *without = f.grid->cellForDate(f.day(2026, 12, 17));
    ASSERT_TRUE(withTasks && without);
    ASSERT_FALSE(withTasks->accessibleName().isEmpty());
    EXPECT_EQ(kit::AccessibleView::name(withTasks), withTasks->accessibleName() + QStringLiteral(", with tasks"));
    EXPECT_EQ(kit::AccessibleView::name(without), without->accessibleName());
    withTasks->prepareForReuse();
    EXPECT_EQ(kit::AccessibleView::name(withTasks), withTasks->accessibleName());
}

// A reader meets the month's days first to last, also after the month turned and its cells
// were handed out again, and the grid's view is no list around the list of days.
TEST(MonthGridAccessibility, AReaderMeetsTheDaysInTheirOrder)
{
    kit::AccessibleView::install();
    dispatch::ScopedVirtualClock clock(Date::fromSecondsSince1970(1'797'418'800.0));  // 16 Dec 2026, noon in Berlin
    QWidget window;
    GridFixture f;
    f.grid->setParent(&window);
    window.resize(350, 300);
    window.show();
    for (const auto &[year, month] : {std::pair{2026, 11}, {2027, 6}, {2026, 12}}) {
        f.grid->scroll(f.day(year, month, 1), false, false);
        f.grid->reload();
        QCoreApplication::processEvents();
    }
    QAccessibleInterface *days = QAccessible::queryAccessibleInterface(f.grid->contentContainer()->parentWidget());
    ASSERT_TRUE(days);
    ASSERT_EQ(days->role(), QAccessible::List);
    QStringList met, expected;
    for (int i = 0; i < days->childCount(); ++i)
        met << days->child(i)->text(QAccessible::Name);
    // The days shown, the ends of the months beside included, first to last.
    for (int offset = -12; offset < 44; ++offset)
        if (MonthGridDayCell *cell = f.grid->cellForDate(
                f.model->config.calendar.startOfDay(f.day(2026, 12, 1).addingTimeInterval(86'400.0 * offset + 43'200.0))))
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(cell); days->indexOfChild(iface) >= 0)
                expected << iface->text(QAccessible::Name);
    ASSERT_GE(expected.size(), 31);
    EXPECT_EQ(met.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString());
    EXPECT_NE(days->parent()->role(), QAccessible::List);
}

// Return or Space taps the keyboard's day as a click does: a new day is asked for and chosen;
// the day already chosen is asked again, as selected, so the screen's rule for a second tap
// applies.
TEST(MonthGridKeyboard, ReturnAndSpaceTapTheKeyboardsDay)
{
    GridFixture f;
    f.grid->scroll(f.day(2026, 12, 1), false, false);
    f.grid->select({f.day(2026, 12, 10)}, false);
    press(*f.grid, Qt::Key_Right);
    press(*f.grid, Qt::Key_Right);
    EXPECT_TRUE(f.model->log.isEmpty());
    press(*f.grid, Qt::Key_Return);
    EXPECT_EQ(f.model->log, (QStringList{QStringLiteral("should 2026-12-12 user"), QStringLiteral("did deselect 2026-12-10"),
                                         QStringLiteral("did select 2026-12-12")}));
    EXPECT_EQ(f.grid->selectedDate(), f.day(2026, 12, 12));

    f.model->log.clear();
    press(*f.grid, Qt::Key_Space);
    EXPECT_EQ(f.model->log, (QStringList{QStringLiteral("should 2026-12-12 user selected"), QStringLiteral("did select 2026-12-12")}));

    // A click puts the keyboard on the clicked day.
    f.click(f.day(2026, 12, 20));
    EXPECT_EQ(f.grid->keyboardDate(), f.day(2026, 12, 20));
}
