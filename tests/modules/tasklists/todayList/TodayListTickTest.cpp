/*
 * Follows a tick on the Today list through time: the check and the undo banner react at once, the
 * store is written a moment later, and the banner leaves about five seconds after the last tick.
 * Undo or a second tap during the wait takes the pending tick back; undo after it reopens the task
 * ticked last and removes the repeat occurrence that tick created. Time moves only by the steps
 * given to advance, and these add up, so changing one shifts the checks after it. Further tests
 * close the screen during the wait, scroll the title into the bar and tick a task without an id.
 */
#include "TodayListFixture.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/kit/application/Device.h"
#include "store/model/Task.h"

using namespace todaytest;

namespace {

class TodayListTick : public TodayListTest {
protected:
    void SetUp() override
    {
        TodayListTest::SetUp();
        setNow(local(2026, 6, 15, 8, 0));
    }
    // Both tests are needed: while the banner fades out it is not yet hidden.
    bool bannerShown() const { return !screen->undoViewContainer()->isHidden() && screen->undoViewContainer()->alpha() > 0; }
    // Counts lines over both analytics sinks, so one completion gives 2.
    int completeEvents() const { return int(sent().filter(QStringLiteral("Complete_Task")).size()); }
    // Fires the button's action directly, with no mouse event involved.
    void tapUndo() { screen->undoView()->cancelViewButton->sendActions(kit::ControlEvent::touchUpInside); }
};

TEST_F(TodayListTick, ATickShowsAtOnceAndReachesTheStoreAfterTheDelay)
{
    const QUuid id = addTask({.name = QStringLiteral("milk"), .due = local(2026, 6, 15, 10)});
    openScreen();
    sink->clear();

    tapCheck(1, 0);
    EXPECT_TRUE(cell(1, 0)->checkButton->isSelected());
    EXPECT_FALSE(screen->undoViewContainer()->isHidden());
    // At 0.1 s the tick is still waiting: the check is on, but the store and the row's section are
    // unchanged. At 0.25 s it has landed, so the delay lies between the two.
    advance(0.1);
    EXPECT_FALSE(readTask(id)->isDone);
    EXPECT_EQ(rows(1), QStringList{"milk"});
    advance(0.15);
    EXPECT_TRUE(readTask(id)->isDone);
    EXPECT_TRUE(rows(1).isEmpty());
    EXPECT_EQ(rows(2), QStringList{"milk"});
    advance(0.2);
    EXPECT_EQ(screen->undoViewContainer()->alpha(), 1);

    // One completion, to both analytics sinks; the Today screen counts no completed tasks.
    const QStringList events = sent().filter(QStringLiteral("Complete_Task"));
    EXPECT_EQ(events.size(), 2) << events.join('\n').toStdString();
    EXPECT_EQ(events.filter(QStringLiteral("usage ")).size(), 1);
    EXPECT_EQ(events.filter(QStringLiteral("product ")).size(), 1);
    EXPECT_FALSE(foundation::UserDefaults::standard().object(QStringLiteral("completedTasks")).isValid());

    // The steps so far make 0.45 s, so this reaches 5.05 s, when the fade has begun but not ended.
    // The next step reaches 5.55 s and finds the banner hidden.
    advance(4.6);   // 5 s after the tap the banner fades out
    EXPECT_FALSE(screen->undoViewContainer()->isHidden());
    advance(0.5);
    EXPECT_TRUE(screen->undoViewContainer()->isHidden());
}

TEST_F(TodayListTick, TheBannerStaysFiveSecondsAfterTheLastTickAndUndoReopensThatTask)
{
    const QUuid first = addTask({.name = QStringLiteral("first"), .due = local(2026, 6, 15, 10)});
    const QUuid second = addTask({.name = QStringLiteral("second"), .due = local(2026, 6, 15, 11)});
    openScreen();
    tapCheck(1, 0);
    advance(3);
    tapCheck(1, 0);   // "second" is now the first open row
    advance(4);
    EXPECT_TRUE(bannerShown()) << "7 s after the first tick, 4 s after the second";
    // Undo applies to the latest tick only: "second" reopens and "first" stays done.
    tapUndo();
    deliver();
    EXPECT_TRUE(screen->undoViewContainer()->isHidden());
    EXPECT_TRUE(readTask(first)->isDone);
    EXPECT_FALSE(readTask(second)->isDone);
    EXPECT_EQ(rows(1), QStringList{"second"});
}

TEST_F(TodayListTick, UndoWhileTheTickWaitsCancelsIt)
{
    const QUuid earlier = addTask({.name = QStringLiteral("earlier"), .due = local(2026, 6, 15, 9)});
    const QUuid id = addTask({.name = QStringLiteral("later"), .due = local(2026, 6, 15, 10)});
    openScreen();
    tapCheck(1, 0);
    advance(1);
    ASSERT_TRUE(readTask(earlier)->isDone);
    // Drops the completion of "earlier", so the zero below speaks for the second tick alone.
    sink->clear();

    tapCheck(1, 0);
    advance(0.1);
    tapUndo();
    // Goes well past the moment the tick would have landed, to show that it was dropped and not
    // just put off.
    advance(1);
    EXPECT_FALSE(readTask(id)->isDone) << "the pending tick was taken back";
    EXPECT_TRUE(readTask(earlier)->isDone) << "undo never reaches an earlier tick";
    EXPECT_FALSE(cell(1, 0)->checkButton->isSelected());
    EXPECT_EQ(completeEvents(), 0);
}

TEST_F(TodayListTick, ASecondTapWhileTheTickWaitsLeavesTheTaskAsItWas)
{
    const QUuid id = addTask({.name = QStringLiteral("milk"), .due = local(2026, 6, 15, 10)});
    openScreen();
    sink->clear();
    tapCheck(1, 0);
    advance(0.1);
    // At 0.1 s the first tap has not been stored, so this one cancels it: no write, no completion
    // event, and no banner left.
    tapCheck(1, 0);
    EXPECT_FALSE(cell(1, 0)->checkButton->isSelected());
    advance(1);
    EXPECT_FALSE(readTask(id)->isDone);
    EXPECT_EQ(completeEvents(), 0);
    EXPECT_TRUE(screen->undoViewContainer()->isHidden());
}

TEST_F(TodayListTick, UntickingADoneTaskIsImmediateAndLeavesUndoAlone)
{
    const QUuid open = addTask({.name = QStringLiteral("open"), .due = local(2026, 6, 15, 10)});
    const QUuid done = addTask({.name = QStringLiteral("done"), .due = local(2026, 6, 15, 7), .isDone = true});
    openScreen();
    tapCheck(1, 0);
    advance(1);
    ASSERT_TRUE(readTask(open)->isDone);

    ASSERT_EQ(rows(2).size(), 2);
    // Both tasks are in the done section now, so the row is looked up by title and not assumed.
    const int doneRow = int(rows(2).indexOf(QStringLiteral("done")));
    tapCheck(2, doneRow);
    // No time is let pass: unlike a tick, an untick is written without the delay.
    deliver();
    EXPECT_FALSE(readTask(done)->isDone);
    EXPECT_TRUE(rows(1).contains(QStringLiteral("done")));

    // The banner still belongs to the tick: undo reopens "open", not the unticked task.
    tapUndo();
    deliver();
    EXPECT_FALSE(readTask(open)->isDone);
}

TEST_F(TodayListTick, UndoingAWeeklyTaskRemovesTheOccurrenceItSpawned)
{
    const QUuid id = addTask({.name = QStringLiteral("water plants"), .due = local(2026, 6, 15, 9),
                              .reminder = local(2026, 6, 15, 8, 45), .period = QStringLiteral("kWeekly")});
    openScreen();
    tapCheck(1, 0);
    advance(0.25);
    ASSERT_TRUE(readTask(id)->isDone);
    ASSERT_EQ(countOf(QStringLiteral("Task")), 2);
    QUuid occurrence;
    // The new occurrence has an id the test doesn't know. Its reminder is on the schedule, so the
    // id that isn't the original's is the one sought.
    for (const auto &s : store->scheduled())
        if (s.taskId != id)
            occurrence = s.taskId;
    ASSERT_FALSE(occurrence.isNull()) << "the next occurrence's reminder is scheduled";
    const auto next = readTask(occurrence);
    // One week on: 15 June becomes 22 June at the same 09:00, and the reminder keeps its 15
    // minutes' lead at 08:45.
    EXPECT_EQ(next->reminderDate, local(2026, 6, 22, 9));
    EXPECT_EQ(next->localNotificationDate, local(2026, 6, 22, 8, 45));
    // Only the original shows here; the occurrence of 22 June is outside today.
    EXPECT_EQ(rows(2), QStringList{"water plants"});

    advance(2.75);   // undo 3 s after the tap
    tapUndo();
    deliver();
    const auto original = readTask(id);
    EXPECT_FALSE(original->isDone);
    EXPECT_EQ(original->repeatPeriod, QStringLiteral("kWeekly"));
    EXPECT_EQ(original->localNotificationDate, local(2026, 6, 15, 8, 45));
    EXPECT_FALSE(readTask(occurrence));
    EXPECT_EQ(countOf(QStringLiteral("Task")), 1);
    // Deleting the occurrence isn't enough: its reminder has to be taken off the schedule too.
    EXPECT_NE(std::find(store->removed().begin(), store->removed().end(), occurrence), store->removed().end());
    EXPECT_EQ(rows(1), QStringList{"water plants"});

    // The banner is gone, and a second undo finds nothing to undo.
    screen->undoAction();
    deliver();
    EXPECT_EQ(countOf(QStringLiteral("Task")), 1);
    EXPECT_FALSE(readTask(id)->isDone);
}

}  // namespace

namespace {

TEST_F(TodayListTick, ATickLandsEvenWhenTheScreenClosesWithinTheDelay)
{
    const QUuid id = addTask({.name = QStringLiteral("milk"), .due = local(2026, 6, 15, 10)});
    openScreen();
    tapCheck(1, 0);
    // Window and test both give up the screen before the delay is over, so the waiting write must
    // not depend on the screen to reach the store.
    window->setRootViewController(nullptr);
    screen.reset();
    advance(0.5);
    EXPECT_TRUE(readTask(id)->isDone);
}

TEST_F(TodayListTick, TheTitleSlidesIntoTheBarAsTheHeaderScrollsAway)
{
    // Makes the screen take its phone form until the end of this test.
    kit::ScopedIdiom phone(kit::UserInterfaceIdiom::phone);
    for (int i = 0; i < 12; ++i)
        addTask({.name = QStringLiteral("task %1").arg(i), .due = local(2026, 6, 15, 10)});
    openScreen();
    const double bar = screen->navbarContainerView()->height();
    const double top = screen->listHeaderView()->topContainerConstraint->constant();
    struct Case {
        double y;
        bool separatorHidden;
        double centerY;
    };
    // The title's offset is the bar height less the scroll distance, held at 0: scrolled by top +
    // 1 it is bar - top - 1, and by bar + 40 it is 0, not -40. The separator shows only past top,
    // not at it.
    for (const Case c : {Case{0, true, bar}, Case{top, true, bar - top}, Case{top + 1, false, bar - top - 1},
                         Case{bar + 40, false, 0}}) {
        screen->tableView()->setContentOffset({0, c.y});
        screen->scrollViewDidScroll(*screen->tableView());
        EXPECT_EQ(screen->topSeparatorView()->isHidden(), c.separatorHidden) << c.y;
        EXPECT_EQ(screen->stackViewCenterY()->constant(), c.centerY) << c.y;
    }
}

}  // namespace

namespace {

// Every stored task has its id; a row whose task has lost it is a programming error, not a
// tick to drop silently.
TEST_F(TodayListTick, TickingARowWhoseTaskHasNoIdStopsTheProgram)
{
    const QUuid id = addTask({.name = QStringLiteral("milk"), .due = local(2026, 6, 15, 10)});
    openScreen();
    auto request = Task::fetchRequest();
    const auto tasks = store->persistentContainer()->viewContext()->fetchAs<Task>(request);
    // Makes sure that the one object fetched is the task whose id is cleared below.
    ASSERT_TRUE(tasks.size() == 1 && tasks[0]->taskId() == id);
    const auto task = tasks[0];
    // The block runs in a child process, so the id is cleared only there; the pattern is matched
    // against what the child writes to its error output. The same task in this process keeps its
    // id, which the tick below relies on.
    EXPECT_DEATH(
        {
            task->setTaskId(QUuid());
            tapCheck(1, 0);
        },
        "a task without taskId");
    tapCheck(1, 0);
    advance(0.25);
    EXPECT_TRUE(readTask(id)->isDone) << "a task with its id ticks as ever";
}

}  // namespace
