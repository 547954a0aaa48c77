/*
 * Follows a task's completion through the program: ticks in Today, the Inbox and a list, ids left
 * by the widget, and the change of day at midnight. The tests set up stored tasks, launch, act on
 * the visible screen, and then compare the store, the table sections, the Home counts and the
 * pending reminders. A tick reaches the store after its animation, so time must be advanced before
 * the store is read. Today's table holds overdue rows in section 0, rows due today in section 1
 * and completed rows in section 2.
 */
#include "ProgramTest.h"

#include "modules/home/home/HomeViewController.h"
#include "modules/settings/listSettings/ListSettingsViewController.h"
#include "modules/tasklists/inboxList/InboxListViewController.h"
#include "modules/tasklists/list/ListViewController.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/controls/Switch.h"
#include "store/services/GroupDataManager.h"
#include "store/model/ListSettings.h"
#include "ui/cells/listsettings/SwitchCell.h"
#include "platform/foundation/Uuid.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/UndoView.h"

#include <unicode/timezone.h>

#include <ctime>

namespace programtests {
namespace {

class CompletionScenario : public ProgramTest {};

// The desktop's own zone, which the day-change clock follows, set to the tests' Berlin for the
// life of the object.
class ScopedHostZone {
public:
    // Both values are read before the body overwrites TZ. The flag is needed because qgetenv
    // returns an empty array for an unset variable as well as for an empty one.
    explicit ScopedHostZone(const QByteArray &zone) : previous_(qgetenv("TZ")), hadPrevious_(qEnvironmentVariableIsSet("TZ"))
    {
        // The variable has to be set first, as the two calls after it read it: tzset refreshes the
        // C library's zone, and ICU keeps its own cached default, which must be replaced
        // separately. adoptDefault takes ownership of the detected zone, so nothing is deleted
        // here.
        qputenv("TZ", zone);
        tzset();
        icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
    }
    ~ScopedHostZone()
    {
        // An unset variable is removed again instead of being left behind as an empty one, then
        // both libraries are refreshed in the same order as in the constructor.
        if (hadPrevious_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
        icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
    }

private:
    QByteArray previous_;
    bool hadPrevious_;
};

TEST_F(CompletionScenario, TickingOnTodayCompletesTheTaskAndUndoPutsTheStoreBack)
{
    // The due time and the reminder time differ by half an hour, so the checks after undo can tell
    // the two dates apart.
    const QUuid id = addTaskWithReminder({.name = "Water plants", .due = local(2026, 6, 15, 10, 0),
                                          .reminder = local(2026, 6, 15, 9, 30), .period = QStringLiteral("kWeekly")});
    launch();
    ASSERT_EQ(pendingIdentifiers(), QStringList{foundation::uuidString(id)});
    EXPECT_EQ(homeCount(0, 0), QStringLiteral("1"));

    clickHomeItem(0, 0);
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
    ASSERT_NE(today, nullptr);
    auto &table = *today->tableView();
    ASSERT_EQ(rowTitles(table, 1), QStringList{"Water plants"});

    tick(table, 1, 0);
    // Read before any time is advanced, so the selected button and the still open stored task are
    // seen together.
    EXPECT_TRUE(rowCell(table, 1, 0)->checkButton->isSelected()) << "the tick shows at once";
    EXPECT_FALSE(readTask(id)->isDone) << "the store waits for the animation";
    advance(0.5);

    // Done, moved to the completed rows, the next week's occurrence in its place.
    ASSERT_TRUE(readTask(id)->isDone);
    // The completed task and its next occurrence make two; the loop below depends on this, taking
    // whichever task does not have the old id.
    ASSERT_EQ(allTasks().size(), 2u);
    QUuid next;
    for (const auto &t : allTasks())
        if (t.taskId != id)
            next = t.taskId;
    // The due date is kept in reminderDate: 15 June 10:00 plus seven days gives 22 June 10:00.
    EXPECT_EQ(readTask(next)->reminderDate, local(2026, 6, 22, 10, 0));
    EXPECT_EQ(readTask(next)->repeatPeriod, QStringLiteral("kWeekly"));
    EXPECT_EQ(pendingIdentifiers(), QStringList{foundation::uuidString(next)});
    EXPECT_TRUE(rowTitles(table, 1).isEmpty());
    EXPECT_EQ(rowTitles(table, 2), QStringList{"Water plants"});
    // A count of zero shows as an empty text, not as "0".
    EXPECT_EQ(homeCount(0, 0), QString());
    ASSERT_FALSE(today->undoViewContainer()->isHidden());

    // Undo: the task is open and repeating again, the occurrence and its reminder are gone.
    today->undoView()->cancelViewButton->sendActions(kit::ControlEvent::touchUpInside);
    settle();
    // The task is read anew, and its presence asserted, before its fields are compared.
    const auto back = readTask(id);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->isDone);
    EXPECT_EQ(back->repeatPeriod, QStringLiteral("kWeekly"));
    // The reminder returns to 09:30, not to the due time of 10:00.
    EXPECT_EQ(back->localNotificationDate, local(2026, 6, 15, 9, 30));
    EXPECT_EQ(allTasks().size(), 1u);
    EXPECT_EQ(pendingIdentifiers(), QStringList{foundation::uuidString(id)});
    EXPECT_EQ(pendingDate(id), local(2026, 6, 15, 9, 30));
    EXPECT_EQ(rowTitles(table, 1), QStringList{"Water plants"});
    EXPECT_TRUE(rowTitles(table, 2).isEmpty());
    EXPECT_FALSE(rowCell(table, 1, 0)->checkButton->isSelected());
    EXPECT_TRUE(today->undoViewContainer()->isHidden());
    EXPECT_EQ(homeCount(0, 0), QStringLiteral("1"));

    // One completion reached both sinks.
    EXPECT_EQ(sink_->eventNames(analytics::Client::product).count(QStringLiteral("Complete_Task")), 1);
    EXPECT_EQ(sink_->eventNames(analytics::Client::usage).count(QStringLiteral("Complete_Task")), 1);
}

TEST_F(CompletionScenario, WithCompletedTasksHiddenATickedTaskLeavesTheInboxAndUndoBringsItBack)
{
    const QUuid stamps = addTask({.name = "Stamps"});
    // A task that is already done gives section 1 a row, so that hiding completed tasks has a
    // visible effect before anything is ticked.
    addTask({.name = "Old", .isDone = true});
    launch();
    clickHomeItem(0, 1);
    const auto inbox = std::dynamic_pointer_cast<InboxListViewController>(detail());
    ASSERT_NE(inbox, nullptr);
    auto &table = *inbox->tableView();
    ASSERT_EQ(rowTitles(table, 0), QStringList{"Stamps"});
    ASSERT_EQ(rowTitles(table, 1), QStringList{"Old"});

    // The Inbox's settings: hide completed tasks.
    click(inbox->dotsButtonRegular());
    const auto settings = find<ListSettingsViewController>();
    ASSERT_NE(settings, nullptr);
    // The cell is found by its localized title, so the test does not depend on the order of the
    // settings rows. It stays null when no title matches, which the assertion after the loop
    // catches.
    SwitchCell *hide = nullptr;
    for (auto *cell : settings->view()->findChildren<SwitchCell *>())
        if (cell->titleLabel->text() == foundation::localized(QStringLiteral("kListSettingsHideCompletedTasks")))
            hide = cell;
    ASSERT_NE(hide, nullptr);
    ASSERT_FALSE(hide->switcher->isOn());
    click(hide->switcher);
    // The setting is stored as soon as the switch changes, while the settings sheet is still open.
    EXPECT_TRUE(store()->getListSettings(ListSettingsType::inbox)->isHideCompletedTasks());
    click(settings->closeButton);
    advance(0.5);
    ASSERT_EQ(find<ListSettingsViewController>(), nullptr);
    EXPECT_TRUE(rowTitles(table, 1).isEmpty());

    tick(table, 0, 0);
    advance(0.5);
    EXPECT_TRUE(readTask(stamps)->isDone);
    EXPECT_TRUE(rowTitles(table, 0).isEmpty()) << "the done task leaves";
    // Stamps must not turn up among the completed rows either, as it would with the setting off.
    EXPECT_TRUE(rowTitles(table, 1).isEmpty());
    EXPECT_EQ(homeCount(0, 1), QString());

    inbox->undoView()->cancelViewButton->sendActions(kit::ControlEvent::touchUpInside);
    settle();
    EXPECT_FALSE(readTask(stamps)->isDone);
    EXPECT_EQ(rowTitles(table, 0), QStringList{"Stamps"});
    EXPECT_EQ(homeCount(0, 1), QStringLiteral("1"));
}

TEST_F(CompletionScenario, TasksTheWidgetCompletedAreAppliedWhenTheWindowComesBack)
{
    const QUuid errands = addList(QStringLiteral("Errands"));
    // Bread has a due date and no list, while Glue has a list and no due date, so one return to
    // the window has to update both Today and the count of a list.
    const QUuid bread = addTask({.name = "Bread", .due = local(2026, 6, 15, 9, 0)});
    const QUuid glue = addTask({.name = "Glue", .listId = errands});
    addTask({.name = "Tape", .listId = errands});
    launch();
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
    ASSERT_NE(today, nullptr);
    ASSERT_EQ(rowTitles(*today->tableView(), 1), QStringList{"Bread"});
    ASSERT_EQ(homeCount(1, 0), QStringLiteral("2"));

    // While the user is elsewhere the widget completes two tasks.
    kit::Application::shared().setApplicationState(kit::ApplicationState::background);
    settle();
    // The ids are written while the application is in the background, so the change to active that
    // follows is what makes the program pick them up.
    GroupDataManager::shared().sharedDefaults()->set(
        QString::fromLatin1(GroupDataManager::taskIdsKey), QStringList{foundation::uuidString(bread), foundation::uuidString(glue)});
    kit::Application::shared().setApplicationState(kit::ApplicationState::active);
    settle();

    EXPECT_TRUE(readTask(bread)->isDone);
    EXPECT_TRUE(readTask(glue)->isDone);
    // The handed-over ids are cleared once applied, so a later activation finds none to apply
    // again.
    EXPECT_TRUE(GroupDataManager::shared().sharedDefaults()->stringArray(QString::fromLatin1(GroupDataManager::taskIdsKey)).isEmpty());
    EXPECT_TRUE(rowTitles(*today->tableView(), 1).isEmpty());
    EXPECT_EQ(rowTitles(*today->tableView(), 2), QStringList{"Bread"});
    EXPECT_EQ(homeCount(0, 0), QString());
    // Tape is the one task still open in Errands, so the count falls from 2 to 1.
    EXPECT_EQ(homeCount(1, 0), QStringLiteral("1"));
}

TEST_F(CompletionScenario, TheFifthCompletionInAListAsksForAReviewTwoSecondsLaterOnce)
{
    const QUuid errands = addList(QStringLiteral("Errands"));
    addTask({.name = "Glue", .listId = errands});
    addTask({.name = "Tape", .listId = errands});
    // The counter starts at 4, so the first tick makes it 5 and the second makes it 6.
    foundation::UserDefaults::standard().set(QStringLiteral("completedTasks"), 4);
    launch();
    clickHomeItem(1, 0);
    const auto list = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_NE(list, nullptr);

    tick(*list->tableView(), 0, 0);
    // The two seconds start after the tick's animation, not at the tick: at 2.1 seconds there is
    // no request yet, and at 2.3 seconds there is one.
    advance(2.1);
    EXPECT_EQ(reviews_->count(), 0u) << "two seconds from the update that follows the tick's animation";
    advance(0.2);
    ASSERT_EQ(reviews_->count(), 1u);
    EXPECT_EQ(reviews_->requests().front().scene.lock(), kit::Application::shared().connectedScenes().front());

    // With the first task done, the other open task is now row 0 of section 0, so the same
    // position is ticked again.
    tick(*list->tableView(), 0, 0);
    advance(3);
    EXPECT_EQ(reviews_->count(), 1u);
    EXPECT_EQ(foundation::UserDefaults::standard().integer(QStringLiteral("completedTasks")), 6);
    // Both done: the list's one section is the done one.
    EXPECT_EQ(list->tableView()->numberOfSections(), 1);
    EXPECT_EQ(rowTitles(*list->tableView(), 0).size(), 2);
    for (const auto &t : allTasks())
        EXPECT_TRUE(t.isDone);
}

TEST_F(CompletionScenario, AtMidnightTodayAndHomeMoveToTheNewDay)
{
    // Declared before launch and kept to the end of the test body, so the day-change clock sees
    // Berlin throughout and the former zone is restored afterwards.
    ScopedHostZone zone("Europe/Berlin");
    addTask({.name = "Overdue", .due = local(2026, 6, 14, 10, 0)});
    addTask({.name = "Monday", .due = local(2026, 6, 15, 10, 0)});
    addTask({.name = "Tuesday", .due = local(2026, 6, 16, 9, 0)});
    addTask({.name = "Tuesday too", .due = local(2026, 6, 16, 23, 0)});
    launch();
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
    ASSERT_NE(today, nullptr);
    ASSERT_EQ(rowTitles(*today->tableView(), 0), QStringList{"Overdue"});
    ASSERT_EQ(rowTitles(*today->tableView(), 1), QStringList{"Monday"});
    // Overdue tasks are not counted: of Overdue and Monday just the latter makes up the 1. After
    // midnight the two Tuesday tasks give 2, though two overdue rows stand above them.
    ASSERT_EQ(homeCount(0, 0), QStringLiteral("1"));
    ASSERT_EQ(home()->titleLabel->text(), QStringLiteral("MONDAY"));

    // 23:59 plus 59 seconds is one second before midnight; advancing by two seconds ends at
    // 00:00:01 on 16 June.
    clock_->setNow(local(2026, 6, 15, 23, 59).addingTimeInterval(59));
    settle();
    advance(2);
    EXPECT_EQ(rowTitles(*today->tableView(), 0), (QStringList{"Overdue", "Monday"}));
    EXPECT_EQ(rowTitles(*today->tableView(), 1), (QStringList{"Tuesday", "Tuesday too"}));
    EXPECT_EQ(homeCount(0, 0), QStringLiteral("2"));
    EXPECT_EQ(home()->titleLabel->text(), QStringLiteral("TUESDAY"));
}

}  // namespace
}  // namespace programtests
