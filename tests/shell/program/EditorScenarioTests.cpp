/*
 * Drives the task editor as a user does, from a list screen through its picker sheets to Save or
 * Close. Picks gather in the open editor, and the store, the reminders and the Home counts change
 * on Save alone. The first test fills a new task through the pickers, the second discards one, and
 * the third edits a stored task, first closing and then saving. A sheet that is open must be gone
 * before the next button is clicked, which is why the steps are separated by short advances of
 * time.
 */
#include "ProgramTest.h"

#include "modules/calendar/calendarPreview/CalendarPreviewViewController.h"
#include "modules/editor/customRepeat/CustomRepeatViewController.h"
#include "modules/editor/listPreview/ListPreviewViewController.h"
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewViewController.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/editor/notes/NotesViewController.h"
#include "modules/editor/priorityPreview/PriorityPreviewViewController.h"
#include "modules/editor/repeatPreview/RepeatPreviewViewController.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/tasklists/list/ListViewController.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/controls/PickerView.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/text/TextView.h"
#include "ui/cells/editor/PickerCell.h"
#include "ui/views/NavigationBarView.h"

namespace programtests {
namespace {

class EditorScenario : public ProgramTest {
protected:
    // Searches anew on each call, so it gives null once the editor has closed, while a pointer
    // kept from an earlier call still refers to the old one.
    std::shared_ptr<NewTaskViewController> editor() const { return find<NewTaskViewController>(); }

    // Opens the list from Home and its editor with the create button.
    std::shared_ptr<ListViewController> openListAndEditor(int item)
    {
        // Section 1 of Home holds the user's lists in the order they were added here: item 0 is
        // Errands and item 1 is Work.
        clickHomeItem(1, item);
        const auto list = std::dynamic_pointer_cast<ListViewController>(detail());
        EXPECT_NE(list, nullptr);
        if (!list)
            return nullptr;
        click(list->createButton());
        EXPECT_NE(editor(), nullptr);
        return list;
    }

    // A tap on a row of the custom rule editor, by the group it is in.
    void tapCustom(CustomRepeatViewController &custom, CustomRepeat::Section section, int row = 0)
    {
        // A group's position in the list is its section number in the table, so it is looked up at
        // the time of the tap instead of being written as a fixed number.
        for (size_t i = 0; i < custom.groups.size(); ++i)
            if (custom.groups[i].section == section) {
                custom.tableView->selectRowAsUser({int(i), row});
                settle();
                return;
            }
        // FAIL returns from this void function but not from the test, which goes on with the
        // failure recorded.
        FAIL() << "no such group";
    }
    // Turns the wheel the custom editor shows to a row, as the user does.
    static void turnWheel(CustomRepeatViewController &custom, int row)
    {
        for (auto *cell : custom.tableView->visibleCells())
            if (auto *picker = dynamic_cast<PickerCell *>(cell); picker && picker->pickerView) {
                // The wheel is turned by a distance, not to a position, so the current row is
                // subtracted: from row 0 to row 2 the turn is 2, and from row 2 to row 1 it is -1.
                // The first visible picker is the one turned, so the right group must be opened
                // beforehand.
                picker->pickerView->turnWheelByUser(0, row - picker->pickerView->selectedRow(0));
                return;
            }
        FAIL() << "no wheel shown";
    }
};

TEST_F(EditorScenario, EveryPickerFillsTheNewTaskWhichIsStoredOnlyOnSave)
{
    addList(QStringLiteral("Errands"));
    const QUuid work = addList(QStringLiteral("Work"));
    launch();
    const auto errands = openListAndEditor(0);
    ASSERT_NE(errands, nullptr);
    const auto e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->textView->typeText(QStringLiteral("Buy paint")));

    // Due date: Wednesday of this week in the calendar; the sheet closes by itself.
    click(e->calendarButton);
    const auto calendar = find<CalendarPreviewViewController>();
    ASSERT_NE(calendar, nullptr);
    clickDay(*calendar->calendarView, local(2026, 6, 17));
    // Half a second lets the calendar sheet close itself before the next check and the next
    // button.
    advance(0.5);
    EXPECT_EQ(find<CalendarPreviewViewController>(), nullptr);

    // Reminder time: switched on, 08:30 on that day.
    click(e->localNotificationsButton);
    const auto reminder = find<LocalNotificationsPreviewViewController>();
    ASSERT_NE(reminder, nullptr);
    // The reminder is switched on before its time is set, and the time carries the picked due day
    // as well as 08:30.
    click(reminder->switcher);
    settle();
    reminder->datePicker->setDateAsUser(local(2026, 6, 17, 8, 30));
    settle();
    closeSheet(reminder);
    advance(0.5);
    EXPECT_EQ(find<LocalNotificationsPreviewViewController>(), nullptr);

    // Repeat: the weekly preset first, then a custom rule in its place.
    click(e->reminderButton);
    auto repeat = find<RepeatPreviewViewController>();
    ASSERT_NE(repeat, nullptr);
    // Row 3 is the weekly preset. It is chosen first so that the custom rule has a value to
    // replace; the stored period further down shows that the later pick wins.
    repeat->tableView->selectRowAsUser({0, 3});
    advance(0.5);
    EXPECT_EQ(find<RepeatPreviewViewController>(), nullptr) << "a preset closes the sheet";
    click(e->reminderButton);
    repeat = find<RepeatPreviewViewController>();
    ASSERT_NE(repeat, nullptr);
    // The custom row sits in a section of its own and, unlike a preset, leaves the repeat sheet in
    // place with the rule editor opened from it.
    repeat->tableView->selectRowAsUser({1, 0});
    settle();
    auto custom = find<CustomRepeatViewController>();
    ASSERT_NE(custom, nullptr);
    // Tapping the group brings up its wheel, without which the turn on the next line would find no
    // picker and fail.
    tapCustom(*custom, CustomRepeat::Section::frequency);
    turnWheel(*custom, 2);   // weekly
    settle();
    tapCustom(*custom, CustomRepeat::Section::weekdays, 5);   // Friday beside the due day's Wednesday
    // Moves the wheel from the frequency to the interval; otherwise the next turn would not reach
    // the interval.
    tapCustom(*custom, CustomRepeat::Section::every);
    turnWheel(*custom, 1);   // every 2 weeks
    settle();
    // The left button goes back from the rule editor to the repeat sheet, which is still open and
    // has to be closed separately.
    click(custom->view()->findChild<NavigationBarView *>()->leftButton);
    advance(0.5);
    EXPECT_EQ(find<CustomRepeatViewController>(), nullptr);
    closeSheet(find<RepeatPreviewViewController>());
    advance(0.5);

    // Priority high; the sheet closes a fifth of a second later.
    click(e->flagButton);
    const auto priority = find<PriorityPreviewViewController>();
    ASSERT_NE(priority, nullptr);
    priority->tableView->selectRowAsUser({0, 3});
    advance(0.5);
    EXPECT_EQ(find<PriorityPreviewViewController>(), nullptr);

    // Notes.
    click(e->notesButton);
    const auto notes = find<NotesViewController>();
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(notes->textView->typeText(QStringLiteral("Blue, matte")));
    closeSheet(notes);
    advance(0.5);

    // Target list: Work instead of the list it was opened from.
    click(e->listButton);
    const auto lists = find<ListPreviewViewController>();
    ASSERT_NE(lists, nullptr);
    // Row 0 is the Inbox, so the two lists follow at rows 1 and 2, and row 2 is Work.
    lists->tableView->selectRowAsUser({0, 2});
    advance(0.5);
    EXPECT_EQ(find<ListPreviewViewController>(), nullptr);
    EXPECT_EQ(e->listButton->title().value_or(QString()), QStringLiteral("Work"));

    // Nothing reached the store or the centre before Save.
    EXPECT_TRUE(allTasks().empty());
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
    // Work is already the target in the editor, yet its count on Home is still empty.
    EXPECT_EQ(homeCount(1, 1), QString());

    click(e->createButton);
    advance(0.5);
    EXPECT_EQ(editor(), nullptr) << "Save closes the editor";
    const auto tasks = allTasks();
    ASSERT_EQ(tasks.size(), 1u);
    const auto &t = tasks.front();
    EXPECT_EQ(t.name, QStringLiteral("Buy paint"));
    ASSERT_TRUE(t.reminderDate);
    // The calendar picked a day without a time, so the due date is compared by its start of day;
    // the reminder has an exact time and is compared in full.
    EXPECT_EQ(AppCalendar::current().startOfDay(*t.reminderDate), local(2026, 6, 17));
    EXPECT_EQ(t.localNotificationDate, local(2026, 6, 17, 8, 30));
    EXPECT_EQ(t.repeatPeriod, QStringLiteral("kRepeatCustom"));
    ASSERT_TRUE(t.rule);
    // The wheel's row 1 stands for 2, as the rows begin at an interval of 1.
    EXPECT_EQ(t.rule->interval, 2);
    // Stored weekdays count from Sunday as 1, so Wednesday is 4 and Friday is 6. The rows tapped
    // earlier count from 0, which is why Friday was row 5 there. Wednesday was not tapped: it
    // comes from the due day.
    EXPECT_EQ(t.rule->weekdaysStr(), QStringLiteral("4,6"));
    EXPECT_EQ(t.priority, 3);
    EXPECT_EQ(t.note, QStringLiteral("Blue, matte"));
    EXPECT_EQ(t.listId, work);
    EXPECT_EQ(pendingDate(t.taskId), local(2026, 6, 17, 8, 30));
    // The date check above already needs a pending request, so this loop does not pass by running
    // over an empty list.
    for (const auto &request : center_->pendingNotificationRequests()) {
        EXPECT_EQ(request.content.title, QStringLiteral("Work")) << "titled with the list it went to";
        EXPECT_EQ(request.content.body, QStringLiteral("Buy paint"));
        EXPECT_EQ(request.content.categoryIdentifier, QStringLiteral("remindTask"));
    }
    EXPECT_EQ(sink_->eventNames(analytics::Client::product).count(QStringLiteral("Create_Task")), 1);

    // It shows in Work, not in the list the editor was opened from.
    EXPECT_TRUE(rowTitles(*errands->tableView(), 0).isEmpty());
    EXPECT_EQ(homeCount(1, 1), QStringLiteral("1"));
    clickHomeItem(1, 1);
    const auto workScreen = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_NE(workScreen, nullptr);
    EXPECT_EQ(rowTitles(*workScreen->tableView(), 0), QStringList{"Buy paint"});
}

TEST_F(EditorScenario, CloseDiscardsTheNewTaskAndItsPicks)
{
    addList(QStringLiteral("Errands"));
    launch();
    const auto errands = openListAndEditor(0);
    ASSERT_NE(errands, nullptr);
    const auto e = editor();
    ASSERT_TRUE(e->textView->typeText(QStringLiteral("Never mind")));
    click(e->flagButton);
    find<PriorityPreviewViewController>()->tableView->selectRowAsUser({0, 2});
    advance(0.5);
    // A reminder is switched on as well, so that closing the editor has something to discard
    // besides the text and the priority.
    click(e->localNotificationsButton);
    const auto reminder = find<LocalNotificationsPreviewViewController>();
    ASSERT_NE(reminder, nullptr);
    click(reminder->switcher);
    closeSheet(reminder);
    advance(0.5);

    closeSheet(e);
    advance(0.5);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(allTasks().empty());
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
    EXPECT_TRUE(rowTitles(*errands->tableView(), 0).isEmpty());
    // Closing an editor with picks in it must not be reported as a created task.
    EXPECT_EQ(sink_->eventNames(analytics::Client::product).count(QStringLiteral("Create_Task")), 0);
}

TEST_F(EditorScenario, EditingATaskChangesNothingUntilSaveAndSaveKeepsWhatWasNotTouched)
{
    const QUuid work = addList(QStringLiteral("Work"));
    // The fields are given values that differ from what the test picks later, so an unwanted write
    // would show: priority 1 against 3, Work against the Inbox, and a reminder against none.
    const QUuid id = addTaskWithReminder({.name = "Report", .note = QStringLiteral("draft"), .priority = 1,
                                          .due = local(2026, 6, 17, 10, 0), .reminder = local(2026, 6, 17, 9, 0),
                                          .listId = work});
    launch();
    clickHomeItem(1, 0);
    const auto list = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(rowTitles(*list->tableView(), 0), QStringList{"Report"});

    // Every field changed, then Close.
    clickRow(*list->tableView(), 0, 0);
    auto e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->textView->text(), QStringLiteral("Report"));
    ASSERT_TRUE(e->textView->typeText(QStringLiteral(" v2")));
    click(e->flagButton);
    find<PriorityPreviewViewController>()->tableView->selectRowAsUser({0, 3});
    advance(0.5);
    click(e->localNotificationsButton);
    const auto reminder = find<LocalNotificationsPreviewViewController>();
    ASSERT_NE(reminder, nullptr);
    // The switch must start on because the stored task has a reminder; the click that follows
    // therefore turns it off.
    ASSERT_TRUE(reminder->switcher->isOn());
    click(reminder->switcher);
    closeSheet(reminder);
    advance(0.5);
    click(e->listButton);
    find<ListPreviewViewController>()->tableView->selectRowAsUser({0, 0});   // the Inbox
    advance(0.5);
    closeSheet(e);
    advance(0.5);
    ASSERT_EQ(editor(), nullptr);
    // Asserted before the fields are read, since the task must still exist after Close.
    auto stored = readTask(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("Report"));
    EXPECT_EQ(stored->priority, 1);
    EXPECT_EQ(stored->localNotificationDate, local(2026, 6, 17, 9, 0));
    EXPECT_EQ(stored->listId, work);
    EXPECT_EQ(pendingDate(id), local(2026, 6, 17, 9, 0)) << "closing leaves the reminder alone";
    EXPECT_EQ(rowTitles(*list->tableView(), 0), QStringList{"Report"});

    // Only the priority, then Save: the rest stays as stored.
    clickRow(*list->tableView(), 0, 0);
    // The variable still holds the closed editor, so it is replaced by the one the second click
    // opened.
    e = editor();
    ASSERT_NE(e, nullptr);
    click(e->flagButton);
    find<PriorityPreviewViewController>()->tableView->selectRowAsUser({0, 3});
    advance(0.5);
    click(e->createButton);
    advance(0.5);
    ASSERT_EQ(editor(), nullptr);
    // The earlier result dates from before Save, so the task is read again.
    stored = readTask(id);
    EXPECT_EQ(stored->priority, 3);
    EXPECT_EQ(stored->name, QStringLiteral("Report"));
    EXPECT_EQ(stored->note, QStringLiteral("draft"));
    EXPECT_EQ(stored->reminderDate, local(2026, 6, 17, 10, 0));
    EXPECT_EQ(stored->localNotificationDate, local(2026, 6, 17, 9, 0));
    EXPECT_EQ(stored->listId, work);
    // Saving leaves the reminder pending at its old time of 09:00, although the reminder sheet was
    // not opened in this round.
    EXPECT_EQ(pendingDate(id), local(2026, 6, 17, 9, 0));
    // Save updates the stored task under its id; a second task here would mean that editing had
    // created a copy.
    EXPECT_EQ(allTasks().size(), 1u);
}

}  // namespace
}  // namespace programtests
