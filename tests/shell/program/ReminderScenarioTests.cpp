#include "ProgramTest.h"

#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/editor/priorityPreview/PriorityPreviewViewController.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/foundation/Uuid.h"
#include "store/services/NotificationNames.h"
#include "ui/taskrow/CheckCell.h"

using usernotifications::Notification;
using usernotifications::NotificationPresentationOption;
using usernotifications::NotificationPresentationOptions;
using usernotifications::NotificationResponse;

namespace programtests {
namespace {

class ReminderScenario : public ProgramTest {
protected:
    // The reminder of a task fires: the clock reaches its time and the centre, with the program
    // in front, delivers it and asks the program how to present it.
    Notification fire(const QUuid &id)
    {
        const QString identifier = foundation::uuidString(id);
        std::optional<usernotifications::NotificationRequest> request;
        for (const auto &r : center_->pendingNotificationRequests())
            if (r.identifier == identifier)
                request = r;
        EXPECT_TRUE(request) << "no pending reminder";
        if (!request)
            return {};
        clock_->setNow(*request->trigger->fireDate());
        center_->removePendingNotificationRequests({identifier});
        const Notification shown{dispatch::now(), *request};
        center_->addDelivered(shown);
        std::optional<NotificationPresentationOptions> options;
        center_->delegate()->userNotificationCenterWillPresent(*center_, shown,
                                                               [&](NotificationPresentationOptions o) { options = o; });
        EXPECT_EQ(options, NotificationPresentationOptions(NotificationPresentationOption::sound) |
                               NotificationPresentationOption::list);
        settle();
        return shown;
    }
    // The user answers a delivered reminder with one of its actions.
    void answer(const Notification &shown, const QString &action)
    {
        int calls = 0;
        center_->delegate()->userNotificationCenterDidReceive(*center_, NotificationResponse{shown, action}, [&] { ++calls; });
        settle();
        EXPECT_EQ(calls, 1);
    }
};

// A reminder that fires while a long list is open redraws its rows where they are: the list
// keeps its scroll position (Today, which the reminder's task is on, and a user list).
TEST_F(ReminderScenario, AReminderThatFiresLeavesTheOpenListWhereItWas)
{
    const QUuid work = addList(QStringLiteral("Work"));
    testsupport::seedTasks(*store(), 80, [&](int i) {
        return TaskSeed{.name = QStringLiteral("Task %1").arg(i, 2, 10, QLatin1Char('0')),
                        .due = i % 2 ? std::optional(local(2026, 6, 15, 20, 0)) : std::nullopt,
                        .listId = work,
                        .order = local(2026, 6, 1).addingTimeInterval(i * 60.0)};
    });
    settle();
    const QUuid first = addTaskWithReminder({.name = "Call mum", .due = local(2026, 6, 15, 18, 0),
                                             .reminder = local(2026, 6, 15, 9, 0), .listId = work});
    const QUuid second = addTaskWithReminder({.name = "Pay rent", .due = local(2026, 6, 15, 19, 0),
                                              .reminder = local(2026, 6, 15, 9, 30), .listId = work});
    launch();
    struct Screen {
        const char *name;
        int homeSection, homeItem;
        QUuid fires;
    };
    for (const Screen &screen : {Screen{"Today", 0, 0, first}, Screen{"Work", 1, 0, second}}) {
        SCOPED_TRACE(screen.name);
        clickHomeItem(screen.homeSection, screen.homeItem);
        auto *table = detail()->view()->findChild<kit::TableView *>();
        ASSERT_NE(table, nullptr);
        table->setContentOffset(QPointF(0, 600), false);
        settle();
        ASSERT_GT(table->contentOffset().y(), 500);
        const auto rowsBefore = table->indexPathsForVisibleRows();
        ASSERT_FALSE(rowsBefore.empty());
        const auto onScreen = [&] { return table->rectForRow(rowsBefore.front()).top() - table->contentOffset().y(); };
        const double topBefore = onScreen();
        fire(screen.fires);
        advance(1);
        EXPECT_EQ(detail()->view()->findChild<kit::TableView *>(), table);
        // The same rows show, the top one where it was.
        EXPECT_EQ(table->indexPathsForVisibleRows(), rowsBefore);
        EXPECT_NEAR(onScreen(), topBefore, 0.5);
    }
}

TEST_F(ReminderScenario, CompletingAndRemindingAgainFromTheReminderChangeTheStoreTheCentreAndTheScreens)
{
    const QUuid bills = addList(QStringLiteral("Bills"));
    const QUuid rent = addTaskWithReminder({.name = "Pay rent", .due = local(2026, 6, 15, 12, 0),
                                            .reminder = local(2026, 6, 15, 9, 0), .listId = bills});
    const QUuid call = addTaskWithReminder({.name = "Call mum", .due = local(2026, 6, 15, 18, 0),
                                            .reminder = local(2026, 6, 15, 9, 30)});
    launch();
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
    ASSERT_NE(today, nullptr);
    ASSERT_EQ(rowTitles(*today->tableView(), 1), (QStringList{"Pay rent", "Call mum"}));
    ASSERT_EQ(homeCount(0, 0), QStringLiteral("2"));
    ASSERT_EQ(homeCount(1, 0), QStringLiteral("1"));
    ASSERT_EQ(center_->delegate(), app_) << "the program answers the centre";

    int broadcasts = 0;
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationName::willPresentNotification(), [&](const foundation::Notification &) { ++broadcasts; });
    kit::Application::shared().setApplicationIconBadgeNumber(2);

    // "Pay rent" fires at 09:00 and is completed from the reminder: by the store alone.
    const Notification rentShown = fire(rent);
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber(), 0);
    advance(1.1);
    EXPECT_EQ(broadcasts, 1);
    sink_->clear();
    answer(rentShown, QStringLiteral("kRemindCompleteTask"));
    ASSERT_TRUE(readTask(rent)->isDone);
    EXPECT_FALSE(pendingIdentifiers().contains(foundation::uuidString(rent)));
    EXPECT_EQ(sink_->eventNames(analytics::Client::product).count(QStringLiteral("Complete_Task")), 0);
    EXPECT_EQ(rowTitles(*today->tableView(), 1), QStringList{"Call mum"});
    EXPECT_EQ(rowTitles(*today->tableView(), 2), QStringList{"Pay rent"});
    EXPECT_EQ(homeCount(0, 0), QStringLiteral("1"));
    EXPECT_EQ(homeCount(1, 0), QString()) << "the list that is not open recounts too";

    // "Call mum" fires at 09:30 and is put off for 30 minutes: the reminder time moves, the due time stays.
    const Notification callShown = fire(call);
    answer(callShown, QStringLiteral("kRemindIn30m"));
    EXPECT_EQ(readTask(call)->localNotificationDate, local(2026, 6, 15, 10, 0));
    EXPECT_EQ(readTask(call)->reminderDate, local(2026, 6, 15, 18, 0));
    EXPECT_FALSE(readTask(call)->isDone);
    EXPECT_EQ(pendingDate(call), local(2026, 6, 15, 10, 0));
    EXPECT_EQ(rowTitles(*today->tableView(), 1), QStringList{"Call mum"});
    EXPECT_FALSE(rowCell(*today->tableView(), 1, 0)->localNotificationIndicatorView()->isHidden());

    // It fires again and is put off to tomorrow, the same clock time.
    answer(fire(call), QStringLiteral("kRemindTomorrow"));
    EXPECT_EQ(readTask(call)->localNotificationDate, local(2026, 6, 16, 10, 0));
    EXPECT_EQ(pendingDate(call), local(2026, 6, 16, 10, 0));

    // Putting off the done task's old reminder schedules nothing.
    answer(rentShown, QStringLiteral("kRemindIn15m"));
    EXPECT_FALSE(pendingIdentifiers().contains(foundation::uuidString(rent)));
    EXPECT_TRUE(readTask(rent)->isDone);
    EXPECT_EQ(pendingIdentifiers(), QStringList{foundation::uuidString(call)});
}

TEST_F(ReminderScenario, AReminderAnsweredWhileTheTaskIsOpenInTheEditorSurvivesASaveOfOtherFields)
{
    const QUuid rent = addTaskWithReminder({.name = "Pay rent", .due = local(2026, 6, 15, 12, 0),
                                            .reminder = local(2026, 6, 15, 9, 0)});
    const QUuid call = addTaskWithReminder({.name = "Call mum", .due = local(2026, 6, 15, 18, 0),
                                            .reminder = local(2026, 6, 15, 9, 30)});
    launch();
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
    ASSERT_NE(today, nullptr);
    ASSERT_EQ(rowTitles(*today->tableView(), 1), (QStringList{"Pay rent", "Call mum"}));

    // Both open in the editor in turn; meanwhile their reminders fire and are answered.
    struct Case {
        QUuid id;
        int row;
        const char *action;
    };
    for (const Case &c : {Case{call, 1, "kRemindIn30m"}, Case{rent, 0, "kRemindCompleteTask"}}) {
        SCOPED_TRACE(c.action);
        clickRow(*today->tableView(), 1, c.row);
        const auto editor = find<NewTaskViewController>();
        ASSERT_NE(editor, nullptr);
        answer(fire(c.id), QString::fromLatin1(c.action));
        click(editor->flagButton);
        const auto priority = find<PriorityPreviewViewController>();
        ASSERT_NE(priority, nullptr);
        priority->tableView->selectRowAsUser({0, 2});
        advance(0.5);
        click(editor->createButton);
        advance(0.5);
        ASSERT_EQ(find<NewTaskViewController>(), nullptr);
        EXPECT_EQ(readTask(c.id)->priority, 2);
    }
    // The put-off reminder keeps its new time in the store and the centre.
    EXPECT_EQ(readTask(call)->localNotificationDate, local(2026, 6, 15, 10, 0));
    EXPECT_EQ(pendingDate(call), local(2026, 6, 15, 10, 0));
    // The completed task stays done, with no reminder waiting.
    EXPECT_TRUE(readTask(rent)->isDone);
    EXPECT_FALSE(pendingIdentifiers().contains(foundation::uuidString(rent)));
}

}  // namespace
}  // namespace programtests
