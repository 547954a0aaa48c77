#pragma once

#include "modules/calendar/calendar/CalendarNavigationBarView.h"
#include "modules/calendar/calendar/ICalendar.h"
#include "modules/calendar/calendar/TodayCache.h"
#include "modules/common/inputs/CalendarPreviewModuleInput.h"
#include "modules/common/inputs/CalendarPreviewViewControllerDelegate.h"
#include "modules/calendar/calendarPreview/ICalendarPreviewInteractor.h"
#include "modules/calendar/calendarPreview/ICalendarPreviewViewController.h"
#include "platform/calendarview/MonthGridDataSource.h"
#include "platform/calendarview/MonthGridDelegate.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/presentation/ViewController.h"

#include <QPointer>

#include <memory>
#include <vector>

class DateCell;

// The small panel with one month grid from which another screen takes a day.
class CalendarPreviewViewController : public kit::ViewController,
                                      public ICalendarPreviewViewController,
                                      public ICalendar,
                                      public MonthGridDataSource,
                                      public MonthGridDelegate {
public:
    // The pause between a reported tap and the panel closing.
    static constexpr double closeDelay = 0.2;

    CalendarPreviewViewController();
    ~CalendarPreviewViewController() override;

    std::shared_ptr<CalendarPreviewModuleInput> moduleInput;
    std::shared_ptr<ICalendarPreviewInteractor> interactor;
    std::weak_ptr<CalendarPreviewViewControllerDelegate> delegate;
    QPointer<kit::View> navigationBarContainerView;
    QPointer<CalendarNavigationBarView> navigationBarView;
    std::vector<QPointer<kit::Label>> weekdayLabels;
    QPointer<kit::View> calendarContainerView;
    QPointer<MonthGridView> calendarView;

    void displayLoadData(const CalendarPreviewDTO::LoadData::ViewModel &viewModel) override;

    void showCurrentMonth();
    void showPreviousMonth();
    void showNextMonth();
    void close();
    void updateMonthTitle(foundation::Date date);

    // Grid.
    MonthGridConfiguration configuration(MonthGridView &grid) override { (void)grid; return calendarConfiguration(); }
    MonthGridDayCell *cellForDate(MonthGridView &grid, foundation::Date date, const MonthGridCellState &state,
                                  const kit::IndexPath &indexPath) override;
    void willDisplayCell(MonthGridView &grid, MonthGridDayCell &cell, foundation::Date date, const MonthGridCellState &state,
                         const kit::IndexPath &indexPath) override;
    bool shouldSelectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                          const kit::IndexPath &indexPath) override;
    void didSelectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                       const kit::IndexPath &indexPath) override;
    void didDeselectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                         const kit::IndexPath &indexPath) override;
    void didScrollToMonth(MonthGridView &grid, const MonthGridVisibleDates &visibleDates) override;

    static void registerStoryboard();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setupUI();
    void setupNavigationBar();
    void setupWeekdayLabels();
    void configureDateCell(DateCell &cell, const MonthGridCellState &state);
    void scrollMonth(int by);
    void reportSelectedDate(const std::optional<foundation::Date> &date);

    TodayCache today_;
};
