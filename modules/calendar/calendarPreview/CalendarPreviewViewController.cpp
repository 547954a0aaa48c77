#include "modules/calendar/calendarPreview/CalendarPreviewViewController.h"

#include "modules/calendar/calendar/CalendarScreenStyle.h"
#include "modules/calendar/calendar/DateCell.h"
#include "modules/common/screens/AnsweredSheet.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/views/NibRegistry.h"
#include "store/dates/AppCalendar.h"
#include "store/dates/DateFunctions.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using foundation::Date;

CalendarPreviewViewController::CalendarPreviewViewController() = default;

CalendarPreviewViewController::~CalendarPreviewViewController()
{
    foundation::print(QStringLiteral("deinit CalendarPreviewViewController"));
}

void CalendarPreviewViewController::registerStoryboard()
{
    if (kit::NibRegistry::shared().hasStoryboard(QStringLiteral("CalendarPreview")))
        return;
    kit::NibRegistry::shared().registerStoryboard(QStringLiteral("CalendarPreview"),
                                                  [] { return std::make_shared<CalendarPreviewViewController>(); });
}

void CalendarPreviewViewController::loadView()
{
    auto *root = new kit::View;
    root->setBackgroundColor(kit::Color::systemBackground());
    root->resize(420, 420);
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(4);
    navigationBarContainerView = new kit::View;
    navigationBarContainerView->setFixedHeight(56);
    column->addWidget(navigationBarContainerView);
    auto *weekdays = new kit::View;
    weekdays->setFixedHeight(24);
    auto *row = new QHBoxLayout(weekdays);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        auto *label = new kit::Label;
        label->setAccessibilityIdentifier(QStringLiteral("weekdayLabel%1").arg(i));
        row->addWidget(label, 1);
        weekdayLabels.push_back(label);
    }
    column->addWidget(weekdays);
    calendarContainerView = new kit::View;
    column->addWidget(calendarContainerView, 1);
    auto *grid = new MonthGridView;
    grid->setAccessibilityIdentifier(QStringLiteral("calendarPreviewGrid"));
    niblayout::host(calendarContainerView, grid, 0, 8, 0, 8);
    calendarView = grid;
    setView(root);
}

void CalendarPreviewViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setupUI();
    // The panel picks a due date; its first text is only a weekday letter.
    view()->setAccessibleName(foundation::localized(QStringLiteral("kListSettingsSortDueDate")));
    if (!interactor)
        foundation::fatalError(QStringLiteral("CalendarPreviewViewController was not built by its assembly"));
    interactor->loadData();
}

void CalendarPreviewViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    if (!interactor)
        foundation::fatalError(QStringLiteral("CalendarPreviewViewController was not built by its assembly"));
    interactor->trackScreenShown(QStringLiteral("CalendarPreviewViewController"));
}

void CalendarPreviewViewController::setupUI()
{
    if (!uistyle::isTablet()) {
        view()->setCornerRadius(24);
        view()->setMaskedCorners(kit::CornerMask(kit::Corner::minXMinY) | kit::Corner::maxXMinY);
    }
    setupNavigationBar();
    setupWeekdayLabels();
    auto self = std::dynamic_pointer_cast<CalendarPreviewViewController>(shared_from_this());
    calendarView->setPagingEnabled(true);
    calendarView->setMaximumPagesPerGesture(1);
    calendarView->setShowsHorizontalScrollIndicator(false);
    calendarView->setShowsVerticalScrollIndicator(false);
    calendarView->setDataSource(std::static_pointer_cast<MonthGridDataSource>(self));
    calendarView->setDelegate(std::static_pointer_cast<MonthGridDelegate>(self));
    DateCell::registerNib();
    calendarView->registerNib(kit::Nib::named(QStringLiteral("DateCell")), DateCell::reuseIdentifier());
    calendarView->scroll(dispatch::now(), true, false);
}

void CalendarPreviewViewController::setupNavigationBar()
{
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto call = [weak](void (CalendarPreviewViewController::*action)()) {
        return [weak, action] {
            if (auto self = std::dynamic_pointer_cast<CalendarPreviewViewController>(weak.lock()))
                ((*self).*action)();
        };
    };
    navigationBarView = mountCalendarNavigationBar(*navigationBarContainerView,
                                                   {call(&CalendarPreviewViewController::showCurrentMonth), call(&CalendarPreviewViewController::close),
                                                    call(&CalendarPreviewViewController::showPreviousMonth),
                                                    call(&CalendarPreviewViewController::showNextMonth)});
    navigationBarView->rightButton->setHidden(!uistyle::isTablet());
}

void CalendarPreviewViewController::setupWeekdayLabels()
{
    calendarscreen::setupWeekdayLabels(weekdayLabels);
}

void CalendarPreviewViewController::displayLoadData(const CalendarPreviewDTO::LoadData::ViewModel &viewModel)
{
    if (!viewModel.selectedDate)
        return;
    calendarView->select({*viewModel.selectedDate}, false);
    calendarView->scroll(*viewModel.selectedDate, true, false);
}

void CalendarPreviewViewController::updateMonthTitle(Date date)
{
    const AppCalendar calendar = AppCalendar::current();
    const bool sameYear = calendar.format(dispatch::now(), QStringLiteral("yyyy")) == calendar.format(date, QStringLiteral("yyyy"));
    const QString title = calendar.formatTemplate(date, sameYear ? QStringLiteral("MMMM") : QStringLiteral("MMMM yyyy"));
    navigationBarView->titleButton->setTitle(title);
}

void CalendarPreviewViewController::showCurrentMonth()
{
    calendarView->scroll(dispatch::now(), true, true);
}

void CalendarPreviewViewController::showPreviousMonth() { scrollMonth(-1); }
void CalendarPreviewViewController::showNextMonth() { scrollMonth(1); }

void CalendarPreviewViewController::scrollMonth(int by)
{
    const auto visible = calendarView->visibleMonthDates();
    if (visible.monthDates.empty())
        return;
    const auto target = addingMonths(visible.monthDates.front().first, by);
    if (!target)
        return;
    calendarView->scroll(*target, true, true);
}

void CalendarPreviewViewController::close()
{
    dismiss(true);
}

void CalendarPreviewViewController::configureDateCell(DateCell &cell, const MonthGridCellState &state)
{
    configureDateCellFromState(cell, state, false, today_.window());
}

MonthGridDayCell *CalendarPreviewViewController::cellForDate(MonthGridView &grid, Date, const MonthGridCellState &state,
                                                              const kit::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<DateCell *>(grid.dequeueReusableCell(DateCell::reuseIdentifier(), indexPath));
    if (!cell)
        foundation::fatalError(QStringLiteral("The cell dequeued as \"DateCell\" is not a DateCell"));
    configureDateCell(*cell, state);
    return cell;
}

void CalendarPreviewViewController::willDisplayCell(MonthGridView &, MonthGridDayCell &cell, Date, const MonthGridCellState &state,
                                                    const kit::IndexPath &)
{
    if (auto *dateCell = dynamic_cast<DateCell *>(&cell))
        configureDateCell(*dateCell, state);
}

bool CalendarPreviewViewController::shouldSelectDate(MonthGridView &grid, Date date, MonthGridDayCell *, const MonthGridCellState &state,
                                                     const kit::IndexPath &)
{
    if (state.isSelected) {
        grid.deselect({date}, true);
        reportSelectedDate(std::nullopt);
        return false;
    }
    return true;
}

void CalendarPreviewViewController::didSelectDate(MonthGridView &, Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                                                  const kit::IndexPath &)
{
    if (auto *dateCell = dynamic_cast<DateCell *>(cell))
        configureDateCell(*dateCell, state);
    if (!interactor)
        foundation::fatalError(QStringLiteral("CalendarPreviewViewController was not built by its assembly"));
    interactor->selectDate({date});
    reportSelectedDate(date);
}

void CalendarPreviewViewController::didDeselectDate(MonthGridView &, Date, MonthGridDayCell *cell, const MonthGridCellState &state,
                                                    const kit::IndexPath &)
{
    if (auto *dateCell = dynamic_cast<DateCell *>(cell))
        configureDateCell(*dateCell, state);
}

void CalendarPreviewViewController::didScrollToMonth(MonthGridView &, const MonthGridVisibleDates &visibleDates)
{
    if (visibleDates.monthDates.empty())
        return;
    updateMonthTitle(visibleDates.monthDates.front().first);
}

void CalendarPreviewViewController::reportSelectedDate(const std::optional<Date> &date)
{
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("CalendarPreviewViewController was not built by its assembly"));
    if (auto d = delegate.lock())
        d->calendarPreviewDidSelectDate(moduleInput->taskId, date);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    dispatch::Queue::main().asyncAfter(closeDelay, [weak] {
        auto self = weak.lock();
        if (self && self->presentingViewController())
            answeredsheet::close(self);
    });
}
