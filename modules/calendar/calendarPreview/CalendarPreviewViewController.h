#pragma once

#include "modules/calendar/calendar/CalendarMonthScreen.h"
#include "modules/common/inputs/CalendarPreviewModuleInput.h"
#include "modules/common/inputs/CalendarPreviewViewControllerDelegate.h"
#include "modules/calendar/calendarPreview/ICalendarPreviewInteractor.h"
#include "modules/calendar/calendarPreview/ICalendarPreviewViewController.h"

#include <memory>

// The small panel with one month grid from which another screen takes a day.
class CalendarPreviewViewController : public CalendarMonthScreen, public ICalendarPreviewViewController {
public:
    // The pause between a reported tap and the panel closing.
    static constexpr double closeDelay = 0.2;

    CalendarPreviewViewController();
    ~CalendarPreviewViewController() override;

    std::shared_ptr<CalendarPreviewModuleInput> moduleInput;
    std::shared_ptr<ICalendarPreviewInteractor> interactor;
    std::weak_ptr<CalendarPreviewViewControllerDelegate> delegate;

    void displayLoadData(const CalendarPreviewDTO::LoadData::ViewModel &viewModel) override;

    void updateMonthTitle(foundation::Date date);

    // Grid: a tap on the chosen day takes the choice back.
    bool shouldSelectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                          const kit::IndexPath &indexPath) override;
    void didSelectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                       const kit::IndexPath &indexPath) override;
    void didScrollToMonth(MonthGridView &grid, const MonthGridVisibleDates &visibleDates) override;

    static void registerStoryboard();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setupUI();
    void reportSelectedDate(const std::optional<foundation::Date> &date);
};
