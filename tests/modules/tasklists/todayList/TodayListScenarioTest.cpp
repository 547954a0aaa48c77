/*
 * Plays the Today list as a user would, with mouse clicks on rows and hover buttons, and checks
 * the rows shown, the module presented and the task stored. Each test adds its tasks against a
 * clock fixed at 09:00 on 15 June 2026, opens the screen, acts, then lets the main queue run
 * through advance or deliver before it reads anything back. Sections go by number: 0 is overdue, 1
 * is open today, 2 is done today. The pickers themselves are not driven: a test reads the input of
 * the last recorded transition, then calls the screen's delegate methods in the picker's place.
 */
#include "TodayListFixture.h"

#include "modules/common/inputs/CalendarPreviewModuleInput.h"
#include "modules/common/inputs/LocalNotificationsPreviewModuleInput.h"
#include "modules/common/inputs/NotesModuleInput.h"
#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/common/inputs/RepeatPreviewModuleInput.h"
#include "platform/kit/controls/GestureRecognizer.h"
#include "store/model/Task.h"

#include <QDir>
#include <QTest>

using namespace todaytest;

namespace {

class TodayListScenario : public TodayListTest {
protected:
    void SetUp() override
    {
        TodayListTest::SetUp();
        // The time is fixed before tasks are added or the screen opened, so 14 June is overdue and
        // 15 June is today in these tests.
        setNow(local(2026, 6, 15, 9, 0));
    }
    void click(QWidget *widget)
    {
        // On a null widget the assert leaves only this helper; the calling test is marked as
        // failed but runs on.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // The row under the pointer, then a click on one of its hover buttons.
    void hoverAndClick(int section, int row, QPointer<kit::Button> CheckCell::*button)
    {
        CheckCell *c = cell(section, row);
        ASSERT_NE(c, nullptr);
        // The buttons live in a stack view that shows while the pointer is over the row, so the
        // hover has to begin before a click on one of them.
        c->hovering(kit::GestureRecognizer::State::began);
        ASSERT_FALSE(c->hoverStackView->isHidden());
        kit::Button *b = (c->*button).data();
        ASSERT_NE(b, nullptr);
        // A row may hide some of its buttons. The click is then left out and lastClickSkipped
        // tells the test so, which keeps a hidden button apart from one that was clicked and did
        // nothing.
        if (b->isHidden()) {
            lastClickSkipped = true;
            return;
        }
        lastClickSkipped = false;
        click(b);
    }
    // Looks at the latest transition only, so it must be called before another one is performed.
    // It gives null when nothing was performed, when the last transition is no Present or has
    // another module name, and when the input is of another type; one ASSERT_TRUE in the test
    // covers them all.
    template <class Input>
    std::shared_ptr<Input> lastPresented(const QString &name)
    {
        if (transitions->performed.empty())
            return nullptr;
        const auto *present = std::get_if<TransitionType::Present>(&transitions->performed.back());
        if (!present || present->module.name != name)
            return nullptr;
        return std::dynamic_pointer_cast<Input>(present->input);
    }
    bool lastClickSkipped = false;
};

// Click a task's check, see it land in the done section, click undo, and see it back.
TEST_F(TodayListScenario, ClickTheCheckThenUndo)
{
    const QUuid id = addTask({.name = QStringLiteral("call the plumber"), .due = local(2026, 6, 15, 11)});
    openScreen();
    click(cell(1, 0)->checkButton);
    EXPECT_TRUE(cell(1, 0)->checkButton->isSelected());
    // The tick reaches the store after a short delay; half a second is enough for the row to move
    // from section 1 to section 2.
    advance(0.5);
    EXPECT_EQ(rows(2), QStringList{"call the plumber"});
    ASSERT_FALSE(screen->undoViewContainer()->isHidden());
    click(screen->undoView()->cancelViewButton);
    deliver();
    EXPECT_TRUE(screen->undoViewContainer()->isHidden());
    EXPECT_EQ(rows(1), QStringList{"call the plumber"});
    EXPECT_FALSE(readTask(id)->isDone);
}

// Each hover button of an open row opens its picker with the row's values and this screen as
// its delegate; a picker's answer is written into the task.
TEST_F(TodayListScenario, HoverButtonsOpenThePickersAndTheirAnswersAreStored)
{
    const QUuid id = addTask({.name = QStringLiteral("plan trip"), .due = local(2026, 6, 15, 11),
                              .reminder = local(2026, 6, 15, 10, 30), .period = QStringLiteral("kDaily"),
                              .rule = RepeatRuleModel{1, 1, std::nullopt}});
    openScreen();

    hoverAndClick(1, 0, &CheckCell::hoverCalendarButton);
    auto calendarInput = lastPresented<CalendarPreviewModuleInput>(QStringLiteral("calendarPreview"));
    ASSERT_TRUE(calendarInput);
    EXPECT_EQ(calendarInput->taskId, id);
    EXPECT_EQ(calendarInput->selectedDate, local(2026, 6, 15, 11));
    // The screen is cast to the delegate interface so that the comparison is between pointers to
    // the same base.
    EXPECT_EQ(calendarInput->delegate, std::static_pointer_cast<CalendarPreviewViewControllerDelegate>(screen));

    hoverAndClick(1, 0, &CheckCell::hoverRepeatButton);
    auto repeatInput = lastPresented<RepeatPreviewModuleInput>(QStringLiteral("repeatPreview"));
    ASSERT_TRUE(repeatInput);
    EXPECT_EQ(repeatInput->repeatPeriod, QStringLiteral("kDaily"));

    hoverAndClick(1, 0, &CheckCell::hoverNotesButton);
    ASSERT_TRUE(lastPresented<NotesModuleInput>(QStringLiteral("notes")));

    hoverAndClick(1, 0, &CheckCell::hoverFlagButton);
    auto priorityInput = lastPresented<PriorityPreviewModuleInput>(QStringLiteral("priorityPreview"));
    ASSERT_TRUE(priorityInput);
    EXPECT_EQ(priorityInput->taskId, id);

    hoverAndClick(1, 0, &CheckCell::hoverLocalNotificationButton);
    advance(0.5);   // the permission check answers on the main queue
    auto bellInput = lastPresented<LocalNotificationsPreviewModuleInput>(QStringLiteral("localNotifications"));
    ASSERT_TRUE(bellInput);

    // The answers, as the pickers give them.
    screen->priorityPreviewDidSelectPriority(PriorityType::high, id);
    screen->notesDidChangeText(id, QStringLiteral("passport"));
    screen->calendarPreviewDidSelectDate(id, local(2026, 6, 14, 11));
    deliver();
    EXPECT_EQ(rows(0), QStringList{"plan trip"}) << "a due date of yesterday makes it overdue";
    // What the fixture takes as .due is stored as reminderDate; .reminder is stored as
    // localNotificationDate.
    EXPECT_EQ(readTask(id)->reminderDate, local(2026, 6, 14, 11));

    // A calendar answer without a task id reschedules every overdue task.
    screen->calendarPreviewDidSelectDate(std::nullopt, local(2026, 6, 15, 18));
    deliver();
    // 18:00 on 15 June is later today, so the row goes back from section 0 to section 1.
    EXPECT_EQ(rows(1), QStringList{"plan trip"});
}

TEST_F(TodayListScenario, ADoneRowIgnoresItsDateButtonsAndCanBeDeleted)
{
    const QUuid id = addTask({.name = QStringLiteral("done"), .due = local(2026, 6, 15, 7), .isDone = true});
    addTask({.name = QStringLiteral("overdue"), .due = local(2026, 6, 14, 7)});
    openScreen();
    // Pairs a hover button with the handler behind it, so that the loop can try both ways in for
    // each of the three.
    struct Slot {
        QPointer<kit::Button> CheckCell::*button;
        void (TaskRowsOwner::*tap)(CheckCell &);
    };
    for (const Slot slot : {Slot{&CheckCell::hoverCalendarButton, &TaskRowsOwner::didTapCalendar},
                            Slot{&CheckCell::hoverLocalNotificationButton, &TaskRowsOwner::didTapBell},
                            Slot{&CheckCell::hoverRepeatButton, &TaskRowsOwner::didTapRepeat}}) {
        const auto before = transitions->performed.size();
        hoverAndClick(2, 0, slot.button);
        EXPECT_TRUE(lastClickSkipped) << "hidden on a done row";
        // A call that gets there all the same does nothing.
        // Through the rows' owner, which declares the hover answers.
        TaskRowsOwner &owner = *screen;
        (owner.*slot.tap)(*cell(2, 0));
        // A presentation can come late, as the bell's does after its permission check, so time
        // passes before the transitions are counted again.
        advance(0.2);
        EXPECT_EQ(transitions->performed.size(), before);
    }
    // The row hides its flag once done; the screen itself still answers it, and notes.
    screen->didTapFlag(*cell(2, 0));
    EXPECT_TRUE(lastPresented<PriorityPreviewModuleInput>(QStringLiteral("priorityPreview")));
    screen->didTapNotes(*cell(2, 0));
    EXPECT_TRUE(lastPresented<NotesModuleInput>(QStringLiteral("notes")));

    // The overdue header's reschedule button opens the calendar picker for all overdue tasks.
    screen->didTapRightButton();
    auto calendarInput = lastPresented<CalendarPreviewModuleInput>(QStringLiteral("calendarPreview"));
    ASSERT_TRUE(calendarInput);
    // An input without a task id stands for all overdue tasks, and there is no single date to
    // preselect. The answer comes back with the same empty id.
    EXPECT_FALSE(calendarInput->taskId);
    EXPECT_FALSE(calendarInput->selectedDate);

    // Emptied here so that the count below holds only what the deletion sends.
    sink->clear();
    hoverAndClick(2, 0, &CheckCell::hoverDeleteButton);
    advance(0.2);
    EXPECT_FALSE(readTask(id));
    EXPECT_TRUE(rows(2).isEmpty());
    const QStringList removed = sent().filter(QStringLiteral("Remove_Task_Swipe_Action_Click"));
    EXPECT_EQ(removed.size(), 2) << "once to each sink";
}

// Light and dark pictures of a few tasks, one overdue, one done, with the banner up.
TEST_F(TodayListScenario, PicturesInLightAndDark)
{
    // Manual ascending order lets the .order dates place the open rows: 1 June, 2 June, then 3
    // June.
    addTodaySettings(SortType::manual, true);
    addTask({.name = QStringLiteral("Renew the library books"), .due = local(2026, 6, 14, 17)});
    addTask({.name = QStringLiteral("Call the plumber"), .due = local(2026, 6, 15, 11), .order = local(2026, 6, 1)});
    addTask({.name = QStringLiteral("Buy oat milk"), .due = local(2026, 6, 15, 12), .reminder = local(2026, 6, 15, 11, 30),
             .order = local(2026, 6, 2)});
    addTask({.name = QStringLiteral("Water the plants"), .due = local(2026, 6, 15, 9), .period = QStringLiteral("kWeekly"),
             .order = local(2026, 6, 3)});
    addTask({.name = QStringLiteral("Morning run"), .due = local(2026, 6, 15, 7), .isDone = true});
    openScreen();
    window->resize(720, 640);
    screen->showUndoView(true, false);
    advance(0.5);
    // QUILLORY_TEST_OUTPUT has to expand to a string literal, as QStringLiteral takes nothing
    // else. mkpath makes missing parents too and succeeds when the folder is already there.
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT) + QStringLiteral("/todayList");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        screen->setOverrideUserInterfaceStyle(style);
        // Window and screen are both laid out again after the style change, so the grab shows the
        // new style. Only the saving is checked; no pixels are compared.
        window->layoutIfNeeded();
        screen->view()->layoutIfNeeded();
        const QString name = style == kit::UserInterfaceStyle::light ? "today-light.png" : "today-dark.png";
        EXPECT_TRUE(window->grab().save(folder + QLatin1Char('/') + name));
    }
}

}  // namespace
