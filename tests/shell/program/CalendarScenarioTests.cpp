/*
 * Runs the calendar screen against a launched program with stored tasks, and checks that what is
 * done there reaches the store, Today and the Home count. One fixture helper flattens the table's
 * sections into a single list of titles. The single test goes from the month view to one day,
 * creates a task, returns to the month, then ticks and undoes a task. The steps build on each
 * other, so their order matters.
 */
#include "ProgramTest.h"

#include "modules/calendar/calendar/CalendarViewController.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/kit/text/TextView.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/UndoView.h"

namespace programtests {
namespace {

class CalendarScenario : public ProgramTest {
protected:
    // Every row the calendar's table shows, section by section.
    static QStringList allRows(kit::TableView &table)
    {
        QStringList out;
        for (int s = 0; s < table.numberOfSections(); ++s)
            out << rowTitles(table, s);
        return out;
    }
};

TEST_F(CalendarScenario, ATaskMadeForTheSelectedDayAndATickThereReachTheStoreAndToday)
{
    // Yoga is stored first but is due two days after Call, so the expected order of Call, Yoga
    // shows sorting by date and not by insertion.
    addTask({.name = "Yoga", .due = local(2026, 6, 17, 19, 0)});
    addTask({.name = "Call", .due = local(2026, 6, 15, 12, 0)});
    launch();
    click(home()->calendarButton);
    advance(0.5);
    const auto calendar = find<CalendarViewController>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(allRows(*calendar->tableView), (QStringList{"Call", "Yoga"})) << "the month's tasks";

    clickDay(*calendar->calendarView, local(2026, 6, 17));
    settle();
    EXPECT_EQ(allRows(*calendar->tableView), QStringList{"Yoga"});

    // A new task for the selected day.
    click(calendar->createButton);
    const auto editor = find<NewTaskViewController>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->textView->typeText(QStringLiteral("Swim")));
    click(editor->createButton);
    advance(0.5);
    ASSERT_EQ(find<NewTaskViewController>(), nullptr);
    // The editor hands back no id, so the task is looked up by name; without a match the id stays
    // null and the assertion below stops the test.
    QUuid swim;
    for (const auto &t : allTasks())
        if (t.name == QStringLiteral("Swim"))
            swim = t.taskId;
    ASSERT_FALSE(swim.isNull());
    ASSERT_TRUE(readTask(swim)->reminderDate);
    // The test picks no time of day, so just the day is compared.
    EXPECT_EQ(AppCalendar::current().startOfDay(*readTask(swim)->reminderDate), local(2026, 6, 17));
    EXPECT_EQ(calendar->calendarView->selectedDate(), local(2026, 6, 17)) << "the day stays selected";
    QStringList day = allRows(*calendar->tableView);
    // Sorting takes the order of the two rows out of the check.
    day.sort();
    EXPECT_EQ(day, (QStringList{"Swim", "Yoga"}));

    // Back to the month, and "Call" ticked there: done in the store and on Today; undo reopens it.
    clickDay(*calendar->calendarView, local(2026, 6, 17));
    settle();
    // A second click on the selected day clears the selection.
    ASSERT_FALSE(calendar->calendarView->selectedDate());
    ASSERT_EQ(rowTitles(*calendar->tableView, 0), QStringList{"Call"});
    tick(*calendar->tableView, 0, 0);
    advance(0.5);
    QUuid call;
    for (const auto &t : allTasks())
        if (t.name == QStringLiteral("Call"))
            call = t.taskId;
    EXPECT_TRUE(readTask(call)->isDone);
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(rowTitles(*today->tableView(), 1).isEmpty());
    EXPECT_EQ(rowTitles(*today->tableView(), 2), QStringList{"Call"});
    ASSERT_FALSE(calendar->undoViewContainer->isHidden());
    calendar->undoView->cancelViewButton->sendActions(kit::ControlEvent::touchUpInside);
    settle();
    EXPECT_FALSE(readTask(call)->isDone);
    EXPECT_EQ(rowTitles(*today->tableView(), 1), QStringList{"Call"});
    // Call alone is counted, since Yoga and Swim are due on the 17th.
    EXPECT_EQ(homeCount(0, 0), QStringLiteral("1"));
}

}  // namespace
}  // namespace programtests
