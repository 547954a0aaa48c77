/*
 * Checks how the Today list splits tasks into overdue (0), open today (1) and done today (2), and
 * how headers, dragging, sorting, hiding and rescheduling work on that split. A test sets the
 * clock, adds tasks and opens the screen, which takes its day from the clock at that moment. Later
 * changes go through the store, and rows are read back once the main queue has run. When the clock
 * moves to another day under an open screen, a posted notification makes it work out the day
 * bounds anew.
 */
#include "TodayListFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/application/NotificationNames.h"
#include "store/model/ListSettings.h"
#include "store/model/Task.h"

using namespace todaytest;
using foundation::Date;

namespace {

class TodayListSections : public TodayListTest {};

// Which section a task lands in, against the day it is viewed on.
struct SectionCase {
    // Doubles as the task's name and as the key it is looked up by, so it has to differ in each
    // case.
    const char *what;
    int day, hour, minute, second;
    // Part of a second added on top of the whole seconds local() takes: 23:59:59 with 0.75 is due
    // at 23:59:59.75.
    double fraction;
    bool isDone;
    int hideDay;   // 0: no hide date
    int section;   // -1: in no section
};

// A day reaches from its midnight up to, but not including, the next one: 23:59:59.75 on the 15th
// is still today, while 00:00 on the 16th is in no section. Done tasks show only when due today. A
// hide date still ahead takes an overdue task off the list; one that has passed changes nothing.
TEST_F(TodayListSections, EveryTaskLandsInTheSectionOfItsDueDay)
{
    // Viewed on Monday 15 June 2026, 09:00 in Berlin.
    const SectionCase cases[] = {
        {"start of today", 15, 0, 0, 0, 0, false, 0, 1},
        {"last second of today", 15, 23, 59, 59, 0, false, 0, 1},
        {"inside the last second of today", 15, 23, 59, 59, 0.75, false, 0, 1},
        {"start of tomorrow", 16, 0, 0, 0, 0, false, 0, -1},
        {"last second of yesterday", 14, 23, 59, 59, 0, false, 0, 0},
        {"last week", 8, 12, 0, 0, 0, false, 0, 0},
        {"done today", 15, 7, 0, 0, 0, true, 0, 2},
        {"done yesterday", 14, 7, 0, 0, 0, true, 0, -1},
        {"overdue, hidden until tomorrow", 14, 10, 0, 0, 0, false, 16, -1},
        {"overdue, hidden until earlier today", 14, 11, 0, 0, 0, false, 15, 0},
    };
    for (const auto &c : cases) {
        std::optional<Date> hide;
        // Day 16 becomes midnight, still ahead of the 09:00 at which the list is viewed. Day 15
        // becomes 08:00, an hour past by then.
        if (c.hideDay != 0)
            hide = local(2026, 6, c.hideDay, c.hideDay == 15 ? 8 : 0);
        addTask({.name = QString::fromLatin1(c.what),
                 .due = local(2026, 6, c.day, c.hour, c.minute, c.second).addingTimeInterval(c.fraction),
                 .isDone = c.isDone,
                 .hideDate = hide});
    }
    addTask({.name = QStringLiteral("no due date")});
    setNow(local(2026, 6, 15, 9, 0));
    openScreen();

    QStringList all = rows(0) + rows(1) + rows(2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromLatin1(c.what);
        // Stays -1 when no section has the name, which is the cases' own mark for that.
        int found = -1;
        for (int s = 0; s < 3; ++s)
            if (rows(s).contains(name))
                found = s;
        EXPECT_EQ(found, c.section);
    }
    EXPECT_FALSE(all.contains(QStringLiteral("no due date")));
}

// A day of 23 hours (clocks go forward) and one of 25 hours (clocks go back) are each one whole day.
TEST_F(TodayListSections, DaylightSavingDaysAreWholeDays)
{
    struct DstCase {
        int month, day;
    };
    for (const DstCase d : {DstCase{3, 29}, DstCase{10, 25}}) {
        SCOPED_TRACE(d.month);
        // The times sit where adding 24 hours to midnight would go wrong. On 29 March that sum is
        // 01:00 of the next day and would let the 00:30 task in; on 25 October it is 23:00 of the
        // same day and would lose the 23:30 task.
        addTask({.name = QStringLiteral("late %1").arg(d.month), .due = local(2026, d.month, d.day, 23, 30)});
        addTask({.name = QStringLiteral("next %1").arg(d.month), .due = local(2026, d.month, d.day + 1, 0, 30)});
        addTask({.name = QStringLiteral("before %1").arg(d.month), .due = local(2026, d.month, d.day - 1, 23, 30)});
        setNow(local(2026, d.month, d.day, 12, 0));
        openScreen();
        EXPECT_EQ(rows(1), QStringList{QStringLiteral("late %1").arg(d.month)});
        // Tasks of the March round stay in the store and are overdue by October, so section 0 is
        // searched for the name, while section 1 must match exactly.
        EXPECT_TRUE(rows(0).contains(QStringLiteral("before %1").arg(d.month)));
        EXPECT_FALSE((rows(0) + rows(1)).contains(QStringLiteral("next %1").arg(d.month)));
        // The window lets go of the screen first, then the test does, and the queue is run so that
        // nothing of this round is left waiting when the next screen opens.
        window->setRootViewController(nullptr);
        screen.reset();
        deliver();
    }
}

TEST_F(TodayListSections, HeadersShowOnlyWithOverdueTasks)
{
    setNow(local(2026, 6, 15, 9, 0));
    addTask({.name = QStringLiteral("today"), .due = local(2026, 6, 15, 10)});
    addTask({.name = QStringLiteral("done"), .due = local(2026, 6, 15, 7), .isDone = true});
    openScreen();
    // With nothing overdue the list is plain: no section has a header, though two of them have
    // rows.
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(screen->headerHeightFor(s), 0) << s;
        EXPECT_EQ(screen->sectionHeader(s), nullptr) << s;
    }

    // Added while the screen is open, so both headers have to come from the store change and not
    // from opening the screen.
    const QUuid overdue = addTask({.name = QStringLiteral("overdue"), .due = local(2026, 6, 14, 10)});
    (void)overdue;
    auto *header0 = dynamic_cast<ButtonsHeaderView *>(screen->sectionHeader(0));
    ASSERT_NE(header0, nullptr);
    EXPECT_EQ(header0->titleLabel->text(), foundation::localized(QStringLiteral("kTodayOverdue")));
    EXPECT_FALSE(header0->buttonLeft->isHidden());
    EXPECT_EQ(screen->headerHeightFor(0), 64);
    auto *header1 = dynamic_cast<ButtonsHeaderView *>(screen->sectionHeader(1));
    ASSERT_NE(header1, nullptr);
    EXPECT_EQ(header1->titleLabel->text(), foundation::localized(QStringLiteral("kToday")));
    // The left button hides the overdue tasks, so the Today header goes without it.
    EXPECT_TRUE(header1->buttonLeft->isHidden());
    EXPECT_EQ(screen->headerHeightFor(1), 64);
    // The done section has a row here and still gets no header of its own.
    EXPECT_EQ(screen->headerHeightFor(2), 0);
}

TEST_F(TodayListSections, OnlyTheOverdueHeaderWhenNothingIsDueToday)
{
    setNow(local(2026, 6, 15, 9, 0));
    addTask({.name = QStringLiteral("overdue"), .due = local(2026, 6, 14, 10)});
    openScreen();
    EXPECT_EQ(screen->headerHeightFor(0), 64);
    EXPECT_EQ(screen->headerHeightFor(1), 0);
    // The open section stays empty, yet its header appears: the done rows of section 2 come under
    // the Today title as well.
    addTask({.name = QStringLiteral("done today"), .due = local(2026, 6, 15, 7), .isDone = true});
    EXPECT_EQ(screen->headerHeightFor(1), 64);
}

TEST_F(TodayListSections, RowsStayInTheirSectionAndOnlyTodayRowsDrag)
{
    setNow(local(2026, 6, 15, 9, 0));
    addTask({.name = QStringLiteral("overdue"), .due = local(2026, 6, 14, 10)});
    addTask({.name = QStringLiteral("today"), .due = local(2026, 6, 15, 10)});
    addTask({.name = QStringLiteral("done"), .due = local(2026, 6, 15, 7), .isDone = true});
    openScreen();
    auto &table = *screen->tableView();
    EXPECT_FALSE(screen->canMoveRowAt(table, {0, 0}));
    EXPECT_TRUE(screen->canMoveRowAt(table, {1, 0}));
    // The table's move check lets a done row through, but itemsForBeginning below gives no drag
    // item for it.
    EXPECT_TRUE(screen->canMoveRowAt(table, {2, 0}));
    // A target in another section is turned back into the row's own starting place. A target
    // within the section is passed on as it is, even {2, 3} where section 2 has one row.
    EXPECT_EQ(screen->targetIndexPathForMoveFromRowAt(table, {1, 0}, {2, 0}), (kit::IndexPath{1, 0}));
    EXPECT_EQ(screen->targetIndexPathForMoveFromRowAt(table, {1, 0}, {0, 0}), (kit::IndexPath{1, 0}));
    EXPECT_EQ(screen->targetIndexPathForMoveFromRowAt(table, {2, 0}, {2, 3}), (kit::IndexPath{2, 3}));
    kit::DragSession session;
    EXPECT_EQ(screen->itemsForBeginning(table, session, {1, 0}).size(), 1u);
    EXPECT_EQ(screen->itemsForBeginning(table, session, {1, 0}).front().text, QStringLiteral("today"));
    EXPECT_TRUE(screen->itemsForBeginning(table, session, {0, 0}).empty());
    EXPECT_TRUE(screen->itemsForBeginning(table, session, {2, 0}).empty());
}

TEST_F(TodayListSections, DraggingRenumbersTheTodaySectionAndSwitchesToManualOrder)
{
    setNow(local(2026, 6, 15, 9, 0));
    addTodaySettings(SortType::title, false);
    const QUuid overdue = addTask({.name = QStringLiteral("overdue"), .due = local(2026, 6, 14, 10)});
    const QUuid done = addTask({.name = QStringLiteral("done"), .due = local(2026, 6, 15, 7), .isDone = true});
    // All three share one due time, so the title alone decides their order.
    for (const char *name : {"c", "b", "a"})
        addTask({.name = QString::fromLatin1(name), .due = local(2026, 6, 15, 10)});
    openScreen();
    ASSERT_EQ(rows(1), (QStringList{"c", "b", "a"}));   // title, descending
    // Kept to show that the renumbering leaves the rows of the other two sections alone.
    const auto overdueBefore = readTask(overdue)->todayDisplayOrderDate;
    const auto doneBefore = readTask(done)->todayDisplayOrderDate;

    (*clock)->advance(1);
    // Takes "a" from the last place to the first: c, b, a becomes a, c, b. The new order dates
    // rise in that same sequence, which is what the checks on a, c and b compare.
    screen->moveRowAt(*screen->tableView(), {1, 2}, {1, 0});
    deliver();

    EXPECT_EQ(rows(1), (QStringList{"a", "c", "b"}));
    EXPECT_FALSE(screen->isReorderingCells);
    const auto a = readTask(taskIdNamed("a"))->todayDisplayOrderDate;
    const auto c = readTask(taskIdNamed("c"))->todayDisplayOrderDate;
    const auto b = readTask(taskIdNamed("b"))->todayDisplayOrderDate;
    EXPECT_LT(a, c);
    EXPECT_LT(c, b);
    EXPECT_EQ(readTask(overdue)->todayDisplayOrderDate, overdueBefore);
    EXPECT_EQ(readTask(done)->todayDisplayOrderDate, doneBefore);
    // Ascending has to be set along with manual, since the list was descending before and would
    // otherwise show the new order dates backwards.
    EXPECT_EQ(screen->sortModel, (SortModel{SortType::manual, true}));
    const auto settings = store->getListSettings(ListSettingsType::today);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->sortType(), SortType::manual);
    EXPECT_TRUE(settings->sortAscending());
}

TEST_F(TodayListSections, AStoredSortOutsideTheKnownOnesIsTheManualOrder)
{
    setNow(local(2026, 6, 15, 9, 0));
    addTodaySettings(SortType::manual, false);
    // addTodaySettings takes a SortType, so the unknown number is written straight into the stored
    // object in a context of its own. performAndWait returns only when the block has run, so the
    // save comes before deliver.
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto request = ListSettings::fetchRequest();
        for (const auto &s : ctx->fetchAs<ListSettings>(request))
            s->setSort(7);
        // A failed assert leaves only the lambda, not the test.
        ASSERT_TRUE(ctx->save());
    });
    deliver();
    // The order dates run against the expected result: ascending would put "first" on top,
    // descending puts "second" there.
    addTask({.name = QStringLiteral("first"), .due = local(2026, 6, 15, 10), .order = local(2026, 6, 1)});
    addTask({.name = QStringLiteral("second"), .due = local(2026, 6, 15, 11), .order = local(2026, 6, 2)});
    openScreen();
    EXPECT_EQ(rows(1), (QStringList{"second", "first"}));   // manual, in the stored (descending) direction
}

TEST_F(TodayListSections, HidingOverdueTasksLastsUntilMidnight)
{
    setNow(local(2026, 6, 15, 9, 0));
    const QUuid a = addTask({.name = QStringLiteral("a"), .due = local(2026, 6, 13, 10)});
    const QUuid b = addTask({.name = QStringLiteral("b"), .due = local(2026, 6, 14, 10)});
    addTask({.name = QStringLiteral("today"), .due = local(2026, 6, 15, 10)});
    openScreen();
    ASSERT_EQ(rows(0).size(), 2);

    screen->didTapLeftButton();
    advance(0.5);
    auto alert = std::dynamic_pointer_cast<kit::AlertController>(screen->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), foundation::localized(QStringLiteral("kTodayHideTasksMessage")));
    EXPECT_TRUE(alert->message().isEmpty());
    // Action 0 hides the tasks, action 1 cancels. Cancel is tried first, as it must leave both
    // tasks in place for the second try.
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[1]->style(), kit::AlertAction::Style::cancel);
    alert->triggerAction(1);
    advance(0.5);   // the alert's dismissal runs the handler when it ends
    EXPECT_EQ(rows(0).size(), 2);
    EXPECT_FALSE(readTask(a)->hideDate);

    screen->didTapLeftButton();
    advance(0.5);
    // Holding on to the old alert keeps its address in use, so a different pointer below really
    // means a new alert.
    const auto first = alert;
    alert = std::dynamic_pointer_cast<kit::AlertController>(screen->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_NE(first, alert);
    alert->triggerAction(0);
    advance(0.5);
    // The hide date is the coming midnight, not 24 hours after the tap at 09:00.
    EXPECT_EQ(readTask(a)->hideDate, local(2026, 6, 16));
    EXPECT_EQ(readTask(b)->hideDate, local(2026, 6, 16));
    EXPECT_TRUE(rows(0).isEmpty());
    EXPECT_EQ(screen->headerHeightFor(0), 0);
    // The task due today is still listed, but with the overdue ones hidden the Today header goes
    // too.
    EXPECT_EQ(screen->headerHeightFor(1), 0);

    // Past midnight the day change rebuilds the sections: the tasks are back, and yesterday's
    // task due today is overdue too.
    setNow(local(2026, 6, 16, 0, 0, 1));
    foundation::NotificationCenter::defaultCenter().post(kit::NotificationNames::calendarDayChanged);
    deliver();
    // One second past midnight the hide date of 16 June 00:00 has passed, so it no longer holds
    // "a" and "b" back.
    EXPECT_EQ(rows(0), (QStringList{"a", "b", "today"}));
}

TEST_F(TodayListSections, ReschedulingMovesOnlyTheDueDate)
{
    setNow(local(2026, 6, 15, 9, 0));
    const QUuid a = addTask({.name = QStringLiteral("a"), .due = local(2026, 6, 14, 10), .reminder = local(2026, 6, 14, 9),
                             .period = QStringLiteral("kDaily"), .rule = RepeatRuleModel{1, 1, std::nullopt}});
    addTask({.name = QStringLiteral("b"), .due = local(2026, 6, 13, 10)});
    openScreen();

    // Without a date nothing is moved; both tasks stay overdue.
    screen->rescheduleOverdueTasks(std::nullopt);
    deliver();
    EXPECT_EQ(rows(0).size(), 2);

    screen->rescheduleOverdueTasks(local(2026, 6, 15, 18));
    deliver();
    EXPECT_TRUE(rows(0).isEmpty());
    EXPECT_EQ(rows(1).size(), 2);
    const auto stored = readTask(a);
    // The due date takes the given day and time as they are, 18:00 in place of the old 10:00. The
    // reminder keeps its own date, 14 June 09:00, and the repeat settings stay.
    EXPECT_EQ(stored->reminderDate, local(2026, 6, 15, 18));
    EXPECT_EQ(stored->localNotificationDate, local(2026, 6, 14, 9));
    EXPECT_EQ(stored->repeatPeriod, QStringLiteral("kDaily"));
    EXPECT_TRUE(stored->hasRule);
}

TEST_F(TodayListSections, EachRefreshNotificationMovesTheDayBounds)
{
    for (const QString &name : {QStringLiteral("ru.quillory.sharedGroupUpdated"),
                                QStringLiteral("ru.quillory.willPresentNotification"),
                                kit::NotificationNames::applicationWillEnterForeground,
                                kit::NotificationNames::calendarDayChanged}) {
        SCOPED_TRACE(name.toStdString());
        setNow(local(2026, 6, 15, 23, 0));
        // Named after the notification, so each round can find its own row while the tasks of
        // earlier rounds are still in the store. Due on the 16th at 08:00, it is tomorrow's task
        // at 23:00 on the 15th and today's at 07:00 on the 16th.
        const QUuid id = addTask({.name = name, .due = local(2026, 6, 16, 8)});
        openScreen();
        EXPECT_FALSE(rows(1).contains(name));
        setNow(local(2026, 6, 16, 7, 0));
        foundation::NotificationCenter::defaultCenter().post(name);
        EXPECT_FALSE(rows(1).contains(name)) << "the refresh runs later on the main queue";
        deliver();
        EXPECT_TRUE(rows(1).contains(name));
        window->setRootViewController(nullptr);
        screen.reset();
        deliver();
        (void)id;
    }
}

}  // namespace
