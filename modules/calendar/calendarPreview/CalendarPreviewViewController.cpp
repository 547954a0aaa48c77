/*
 * Shows one month grid in a small panel, passes the tapped day to a delegate and then closes
 * itself. The interactor must be set before the view loads and the module input before the first
 * tap, or a fatal error follows. viewDidLoad builds the interface and then asks for the data,
 * which returns through displayLoadData and selects the initial day. From there the grid callbacks
 * take over: a free day is let through by shouldSelectDate and handled in didSelectDate, a
 * selected day is handled in shouldSelectDate alone, and both paths end in reportSelectedDate.
 */
#include "modules/calendar/calendarPreview/CalendarPreviewViewController.h"

#include "modules/calendar/calendar/DateCell.h"
#include "modules/common/screens/AnsweredSheet.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/views/NibRegistry.h"
#include "store/dates/AppCalendar.h"
#include "ui/views/UiStyle.h"

#include <QVBoxLayout>

using foundation::Date;

CalendarPreviewViewController::CalendarPreviewViewController() = default;

CalendarPreviewViewController::~CalendarPreviewViewController()
{
    foundation::print(QStringLiteral("deinit CalendarPreviewViewController"));
}

void CalendarPreviewViewController::registerStoryboard()
{
    // Makes repeated calls harmless: the factory is registered only when the name is still free.
    if (kit::NibRegistry::shared().hasStoryboard(QStringLiteral("CalendarPreview")))
        return;
    // The factory yields a bare controller, whose interactor, module input and delegate are still
    // unset and have to be filled in before use.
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
    column->addWidget(makeNavigationBarContainer());
    column->addWidget(makeWeekdayRow(24, 8));
    // Stretch 1 gives the grid the spare height; the bar and the weekday row keep the default
    // stretch of 0.
    column->addWidget(makeMonthGrid(QStringLiteral("calendarPreviewGrid"), 8), 1);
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
    // Has to come after setupUI: the answer can arrive within this call, and it selects and
    // scrolls calendarView.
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
        view()->setCornerCurve(kit::CornerCurve::continuous);
        view()->setMaskedCorners(kit::CornerMask(kit::Corner::minXMinY) | kit::Corner::maxXMinY);
    }
    mountNavigationBar();
    navigationBarView->rightButton->setHidden(!uistyle::isTablet());
    setupWeekdayLabels();
    setupMonthGrid(true);
    // Starts on the current month. displayLoadData moves on to the month of a preselected day;
    // without one, this position stays.
    calendarView->scroll(dispatch::now(), true, false);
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
    // The year appears only when it differs from today's: with today in 2025, a day in March 2025
    // gives "March" in English, and one in March 2026 gives "March 2026".
    const bool sameYear = calendar.format(dispatch::now(), QStringLiteral("yyyy")) == calendar.format(date, QStringLiteral("yyyy"));
    const QString title = calendar.formatTemplate(date, sameYear ? QStringLiteral("MMMM") : QStringLiteral("MMMM yyyy"));
    navigationBarView->titleButton->setTitle(title);
}

bool CalendarPreviewViewController::shouldSelectDate(MonthGridView &grid, Date date, MonthGridDayCell *, const MonthGridCellState &state,
                                                     const kit::IndexPath &)
{
    // The day is deselected by hand and false refuses a new selection. The delegate receives an
    // empty date, and no selectDate call reaches the interactor from here.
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
    // Gives the cell its selected look; the cast yields null for a null cell or another cell type,
    // which is then left as it is.
    if (auto *dateCell = dynamic_cast<DateCell *>(cell))
        configureDateCell(*dateCell, state);
    if (!interactor)
        foundation::fatalError(QStringLiteral("CalendarPreviewViewController was not built by its assembly"));
    interactor->selectDate({date});
    reportSelectedDate(date);
}

void CalendarPreviewViewController::didScrollToMonth(MonthGridView &, const MonthGridVisibleDates &visibleDates)
{
    // Guards front(), which is undefined on an empty list; the old title stays.
    if (visibleDates.monthDates.empty())
        return;
    updateMonthTitle(visibleDates.monthDates.front().first);
}

void CalendarPreviewViewController::reportSelectedDate(const std::optional<Date> &date)
{
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("CalendarPreviewViewController was not built by its assembly"));
    // An expired delegate is skipped, yet the panel still closes.
    if (auto d = delegate.lock())
        d->calendarPreviewDidSelectDate(moduleInput->taskId, date);
    // Weak, so the pending callback does not keep the panel alive. Each report queues its own
    // callback; after two quick taps the second one finds the panel gone or no longer presented
    // and does nothing.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    dispatch::Queue::main().asyncAfter(closeDelay, [weak] {
        auto self = weak.lock();
        if (self && self->presentingViewController())
            answeredsheet::close(self);
    });
}
