/*
 * Drives the month picker for a due date with synthetic mouse events, first with a recording
 * delegate and then with the calendar screen as its delegate. open() has to run before present(),
 * because the preview is presented over the calendar screen that open() builds. Time passes by
 * advancing the fixture's clock, so the delay between a tap and the closing of the panel is
 * checked without waiting. Tracking goes into the journal that also receives the calendar screen's
 * events, which is why the first test empties it before the step it measures.
 */
#include "../support/CalendarFixture.h"

#include "modules/calendar/calendar/DateCell.h"
#include "modules/calendar/calendarPreview/CalendarPreviewAssembly.h"
#include "modules/common/inputs/CalendarPreviewModuleInput.h"
#include "modules/calendar/calendarPreview/CalendarPreviewViewController.h"
#include "platform/kit/application/Device.h"
#include "shell/core/tracking/CalendarPreviewTrackingService.h"
#include "ui/taskrow/CheckCell.h"

#include "shell/core/ErrorBuilder.h"

#include <QApplication>
#include <QMouseEvent>

using calendartest::CalendarScreenTest;
using testsupport::TaskSeed;

namespace {

class RecordingPreviewDelegate final : public CalendarPreviewViewControllerDelegate {
public:
    void calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId, const std::optional<foundation::Date> &date) override
    {
        reports.push_back({taskId, date});
    }
    std::vector<std::pair<std::optional<QUuid>, std::optional<foundation::Date>>> reports;
};

class CalendarPreviewTest : public CalendarScreenTest {
protected:
    // The preview as the calendar's row opens it, presented over the calendar screen.
    std::shared_ptr<CalendarPreviewViewController> present(const std::shared_ptr<CalendarPreviewModuleInput> &input)
    {
        CalendarPreviewAssembly assembly(std::make_shared<CalendarPreviewTrackingService>(product, usageSink));
        auto preview = std::dynamic_pointer_cast<CalendarPreviewViewController>(assembly.build(input, ModulePresentationStyle::present));
        EXPECT_TRUE(preview);
        screen->present(preview, true);
        (*clock)->advance(1);
        // The clock step lets the animated presentation run; the queued widget events follow, so
        // the grid is ready before a test clicks in it.
        QApplication::processEvents();
        return preview;
    }
    // Sends press and release straight to the grid's content container at the centre of the day's
    // cell. sendEvent() returns after the event is handled, and the clock stands still here, so
    // two calls in a row both fall inside the closing delay.
    void clickPreviewDay(CalendarPreviewViewController &preview, foundation::Date day)
    {
        MonthGridView &g = *preview.calendarView;
        auto *cell = g.cellForDate(day);
        ASSERT_TRUE(cell) << "day not on screen";
        QWidget *target = g.contentContainer();
        const QPointF at = cell->geometry().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    // A member is constructed before SetUp() runs, so the pad idiom already holds when the screens
    // are built.
    kit::ScopedIdiom idiom{kit::UserInterfaceIdiom::pad};
};

}  // namespace

// Opened on the task's day with nothing reported; another day is reported and the panel goes
// 0.2 s later; the selected day reports no date.
TEST_F(CalendarPreviewTest, OpensOnTheTasksDayAndReportsTheTappedDayThenCloses)
{
    open();
    journal->take();
    const QUuid taskId = QUuid::createUuid();
    auto delegate = std::make_shared<RecordingPreviewDelegate>();
    // The input carries 15:00, while the selected date expected below is the bare day, so the time
    // is dropped on opening.
    auto preview = present(std::make_shared<CalendarPreviewModuleInput>(taskId, local(2027, 2, 10, 15), delegate));
    EXPECT_EQ(preview->navigationBarView->titleButton->title(), QStringLiteral("February 2027"));
    EXPECT_EQ(preview->calendarView->selectedDate(), local(2027, 2, 10));
    EXPECT_FALSE(dynamic_cast<DateCell *>(preview->calendarView->cellForDate(local(2027, 2, 10)))->selectedView->isHidden());
    EXPECT_TRUE(delegate->reports.empty());
    const QStringList opening = journal->take();
    EXPECT_FALSE(opening.contains(QStringLiteral("product Calendar_Preview_Select_Date_Click")));
    EXPECT_TRUE(opening.contains(QStringLiteral("product Calendar_Preview_Screen_Shown")));
    EXPECT_FALSE(preview->navigationBarView->rightButton->isHidden());  // the close button, on the desktop's idiom

    clickPreviewDay(*preview, local(2027, 2, 12));
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_EQ(delegate->reports[0].first, taskId);
    EXPECT_EQ(delegate->reports[0].second, local(2027, 2, 12));
    EXPECT_EQ(journal->take(), QStringList{QStringLiteral("product Calendar_Preview_Select_Date_Click")});
    // The fixture's today is 15 June 2026: 15 days are left in June, 215 from July to January make
    // 230, and 12 in February make 242.
    EXPECT_EQ(product->last[QStringLiteral("Calendar_Preview_Select_Date_Click")].value(QStringLiteral("days_from_today")).toLongLong(),
              242);
    (*clock)->advance(0.19);
    // 0.19 s after the tap is still short of the 0.2 s delay; the next step reaches 0.21 s and the
    // further second covers the closing animation.
    EXPECT_EQ(screen->presentedViewController(), preview);
    (*clock)->advance(0.02);
    (*clock)->advance(1);
    EXPECT_FALSE(screen->presentedViewController());

    // Opened with no date: this month, its name alone, nothing selected; the selected day again reports no date.
    delegate->reports.clear();
    preview = present(std::make_shared<CalendarPreviewModuleInput>(std::nullopt, std::nullopt, delegate));
    journal->take();
    EXPECT_EQ(preview->navigationBarView->titleButton->title(), QStringLiteral("June"));
    EXPECT_FALSE(preview->calendarView->selectedDate());
    // The first tap selects the 20th and the second finds it selected, so the reports are the date
    // and then no date.
    clickPreviewDay(*preview, local(2026, 6, 20));
    clickPreviewDay(*preview, local(2026, 6, 20));  // within the 0.2 s: handled by the same rules
    ASSERT_EQ(delegate->reports.size(), 2u);
    EXPECT_EQ(delegate->reports[0], std::make_pair(std::optional<QUuid>(), std::optional(local(2026, 6, 20))));
    EXPECT_EQ(delegate->reports[1], std::make_pair(std::optional<QUuid>(), std::optional<foundation::Date>()));
    // Two taps but one event: the tap that clears the selection is not logged.
    EXPECT_EQ(journal->take(), QStringList{QStringLiteral("product Calendar_Preview_Select_Date_Click")});
    (*clock)->advance(1.2);
    EXPECT_FALSE(screen->presentedViewController());
}

// From a calendar row: the preview opens on the task's due day; another day moves the task
// there, the selected day clears its due date.
TEST_F(CalendarPreviewTest, FromACalendarRowTheChosenDayBecomesTheDueDateAndTheSelectedDayClearsIt)
{
    const QUuid taskId = addTask({.name = QStringLiteral("Dentist"), .due = local(2026, 6, 17, 9, 30)});
    open();
    clickDay(local(2026, 6, 17));
    CheckCell *cell = row(QStringLiteral("Dentist"));
    ASSERT_TRUE(cell);
    cell->hovering(kit::GestureRecognizer::State::began);
    click(cell->hoverCalendarButton);
    // The handler records the request and opens nothing itself, so the test takes the input from
    // it and presents the preview by hand.
    auto input = transitionHandler->onlyPresented<CalendarPreviewModuleInput>(QStringLiteral("calendarPreview"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->taskId, taskId);
    EXPECT_EQ(input->selectedDate, local(2026, 6, 17, 9, 30));
    EXPECT_EQ(input->delegate, std::dynamic_pointer_cast<CalendarPreviewViewControllerDelegate>(screen));

    auto preview = present(input);
    snapshot(QStringLiteral("calendar-preview-sheet"));
    clickPreviewDay(*preview, local(2026, 6, 24));
    settle();
    // The due date was 09:30 on the 17th; choosing the 24th stores the bare day and the time is
    // gone.
    EXPECT_EQ(readTask(taskId)->reminderDate, local(2026, 6, 24));
    (*clock)->advance(1);
    settle();
    // The task left the selected day's list.
    EXPECT_TRUE(rowTitles().isEmpty());

    transitionHandler->transitions.clear();
    clickDay(local(2026, 6, 24));
    // The row is looked up again because the table has been refilled since cell was found.
    row(QStringLiteral("Dentist"))->hovering(kit::GestureRecognizer::State::began);
    click(row(QStringLiteral("Dentist"))->hoverCalendarButton);
    input = transitionHandler->onlyPresented<CalendarPreviewModuleInput>(QStringLiteral("calendarPreview"));
    ASSERT_TRUE(input);
    preview = present(input);
    clickPreviewDay(*preview, local(2026, 6, 24));
    settle();
    EXPECT_FALSE(readTask(taskId)->reminderDate);
}

// Needs neither store nor screen, and a null tracking service is enough because no preview gets
// built.
TEST(CalendarPreviewAssemblyTest, RefusesAnotherInputAndHasNoNavigationHandler)
{
    CalendarPreviewAssembly assembly(nullptr);
    EXPECT_EQ(assembly.module().name, QStringLiteral("calendarPreview"));
    EXPECT_EQ(assembly.module().deeplinks, QStringList{QStringLiteral("calendarPreview")});
    EXPECT_THROW(assembly.navigationHandler(), ErrorBuilder);
    // The death check runs in a child process, so the end brought on by an unsupported input does
    // not stop the test program.
    EXPECT_DEATH(assembly.build(std::make_shared<ModuleInput>(), ModulePresentationStyle::present), "ModuleInput is not supported");
}
