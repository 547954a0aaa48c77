/*
 * Drives the task operations of the store by task id and checks three things after each: the saved
 * fields, the trace lines and the reminder requests that were removed. Taking the lines also
 * empties the log, so a test does it once after its setup to leave only what the operation under
 * test prints. Work handed to the main queue waits until deliver runs it. Time comes from a
 * virtual clock moved by setNow, which makes dates written from the current time exact enough to
 * compare.
 */
#include "StoreOperationsFixture.h"

#include "platform/objectstore/PersistentStore.h"
#include "store/model/List.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"

#include <functional>
#include <tuple>

using namespace storeops;
using foundation::Date;

namespace {

// Compared as a whole line, once for each traced edit, so a change of the store's wording has to
// be made here too.
const QString updateTask = QStringLiteral("⚠️ update task:");

}  // namespace

using TaskOperationsTest = StoreOperationsTest;

TEST_F(TaskOperationsTest, TemporaryTaskStaysInItsContextUntilSaved)
{
    const QUuid listId = addList(QStringLiteral("Work"));
    takeLines();
    const auto editor = background();
    std::shared_ptr<Task> delivered;
    // The task is created on the editor's queue, but the callback is queued for the main one. It
    // is therefore still empty when this block returns and is filled by deliver.
    editor->performAndWait([&] {
        store->createTemporaryTask(listId, editor, local(2026, 6, 16, 9, 0),
                                   [&](std::shared_ptr<Task> task) { delivered = task; });
    });
    EXPECT_FALSE(delivered) << "handed over on the main queue, not inline";
    deliver();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(takeHeaders(), QStringList{QStringLiteral("⏱ create new temporary task (it isn't saved yet to database):")});

    QUuid id;
    // The task belongs to the editor, so its fields are read on that context's queue; only the id
    // is carried out, for readTask.
    editor->performAndWait([&] {
        id = delivered->taskId();
        EXPECT_FALSE(delivered->name().has_value());
        EXPECT_FALSE(delivered->note().has_value());
        EXPECT_FALSE(delivered->isDone());
        EXPECT_EQ(delivered->priority(), 0);
        EXPECT_EQ(delivered->displayOrderDate(), delivered->todayDisplayOrderDate());
        EXPECT_EQ(delivered->createdDate(), dispatch::now());
        ASSERT_TRUE(delivered->list());
        EXPECT_EQ(delivered->list()->listId(), listId);
    });
    EXPECT_FALSE(readTask(id).has_value()) << "unsaved inserts are private to their context";

    // Nothing but this save makes the task visible elsewhere; the same readTask call found nothing
    // just before it.
    editor->performAndWait([&] { EXPECT_TRUE(store->saveContext(editor)); });
    const auto saved = readTask(id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->reminderDate, local(2026, 6, 16, 9, 0));
    EXPECT_EQ(saved->listId, listId);
}

TEST_F(TaskOperationsTest, DiscardedEditorContextLeavesNothing)
{
    {
        // The inner scope drops the context with its unsaved task, and deliver then runs whatever
        // was queued for the main queue before the count. The call also shows that a task can be
        // created with no list, no date and no callback.
        const auto editor = background();
        editor->performAndWait([&] { store->createTemporaryTask(std::nullopt, editor, std::nullopt, nullptr); });
    }
    deliver();
    EXPECT_EQ(count(QStringLiteral("Task")), 0);
}

TEST_F(TaskOperationsTest, EveryEditWritesItsFieldAndTraces)
{
    const QUuid listId = addList(QStringLiteral("Home"));
    const QUuid id = addTask({});
    takeLines();

    const Date due = local(2026, 6, 20, 18, 0);
    const Date hide = local(2026, 6, 16, 0, 0);
    const Date remind = local(2026, 6, 20, 17, 30);
    store->setName(id, QStringLiteral("Renamed"));
    store->setNote(id, QStringLiteral("A note"));
    store->setPriority(id, PriorityType::high);
    store->setReminderDate(id, due);
    store->setHideDate(id, hide);
    store->setLocalNotificationDate(id, remind);
    store->moveTask(id, listId);
    // Seven calls leave seven equal lines, so each edit is traced once. The round brackets matter:
    // they ask for 7 copies of the text.
    EXPECT_EQ(takeHeaders(), QStringList(7, updateTask));
    EXPECT_TRUE(store->removals().empty()) << "setting a date or a reminder time touches no request";
    EXPECT_TRUE(store->scheduled().empty());

    auto r = readTask(id);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, QStringLiteral("Renamed"));
    EXPECT_EQ(r->note, QStringLiteral("A note"));
    // The typed priority high is stored as the raw number 3.
    EXPECT_EQ(r->priority, 3);
    EXPECT_EQ(r->reminderDate, due);
    EXPECT_EQ(r->hideDate, hide);
    EXPECT_EQ(r->localNotificationDate, remind);
    EXPECT_EQ(r->listId, listId);

    // Clearing, and moving back to the Inbox.
    store->setName(id, std::nullopt);
    store->setNote(id, std::nullopt);
    store->setHideDate(id, std::nullopt);
    store->setLocalNotificationDate(id, std::nullopt);
    store->moveTask(id, std::nullopt);
    r = readTask(id);
    // The alternatives are joined with or, so a single field that was not cleared fails the check.
    EXPECT_FALSE(r->name || r->note || r->hideDate || r->localNotificationDate || r->listId);
}

TEST_F(TaskOperationsTest, MovingToAListThatIsGoneMovesToTheInbox)
{
    const QUuid listId = addList(QStringLiteral("Work"));
    const QUuid id = addTask({.listId = listId});
    // A random id matches no list. The task starts in Work, so the check can tell a move to the
    // Inbox from a call that was ignored.
    store->moveTask(id, QUuid::createUuid());
    EXPECT_FALSE(readTask(id)->listId.has_value());
}

TEST_F(TaskOperationsTest, UnknownTaskIdIsANoOpEverywhere)
{
    addTask({});
    takeLines();
    const QUuid unknown = QUuid::createUuid();
    store->setName(unknown, QStringLiteral("x"));
    store->setReminderDate(unknown, std::nullopt);
    store->updateTaskRepeat(unknown, QStringLiteral("kDaily"), std::nullopt, std::nullopt);
    store->moveTask(unknown, std::nullopt);
    const auto ctx = background();
    ctx->performAndWait([&] {
        store->setDone(ctx, unknown, true);
        store->removeTask(ctx, unknown);
        store->undoCompletion(ctx, unknown);
        // An operation that finds no task must leave the context clean, or a later save would
        // write something or print a line.
        EXPECT_FALSE(ctx->hasChanges());
    });
    // The callback must run even when there is no task, and then gets null. Without this flag a
    // callback that never ran would pass unnoticed.
    bool called = false;
    store->withTask(unknown, view(), [&](std::shared_ptr<Task> task) {
        called = true;
        EXPECT_FALSE(task);
    });
    EXPECT_TRUE(called);
    EXPECT_TRUE(takeLines().isEmpty());
    EXPECT_TRUE(store->removals().empty());
    EXPECT_EQ(count(QStringLiteral("Task")), 1);
}

TEST_F(TaskOperationsTest, EditWithoutSaveStaysInItsContext)
{
    const QUuid id = addTask({.name = QStringLiteral("Before")});
    const auto editor = background();
    // Passing false as the last argument leaves the edit pending in the editor. The next read
    // therefore still finds the old name, and the single saveContext below writes name, note and
    // priority together.
    store->setName(id, QStringLiteral("After"), editor, false);
    EXPECT_EQ(readTask(id)->name, QStringLiteral("Before"));
    editor->performAndWait([&] {
        store->setTaskTextInContext(editor, id, QStringLiteral("Note"), false, CoreDataService::TaskTextAttribute::note);
        store->setPriorityInContext(editor, id, 2, false);
        EXPECT_TRUE(editor->hasChanges());
        store->saveContext(editor);
    });
    const auto r = readTask(id);
    EXPECT_EQ(r->name, QStringLiteral("After"));
    EXPECT_EQ(r->note, QStringLiteral("Note"));
    EXPECT_EQ(r->priority, 2);
}

TEST_F(TaskOperationsTest, ClearingTheDueDateEndsRepeatAndReminder)
{
    const QUuid id = addTask({.due = local(2026, 6, 15, 9, 0),
                              .reminder = local(2026, 6, 15, 8, 45),
                              .period = QStringLiteral("kRepeatCustom"),
                              .rule = RepeatRuleModel{2, 1, QList<int>{2, 4}}});
    // A repeat and a reminder mean nothing without a due date, so one call clears the date,
    // period, rule and reminder time, and asks once for the removal of this task's pending
    // request.
    store->setReminderDate(id, std::nullopt);
    const auto r = readTask(id);
    EXPECT_FALSE(r->reminderDate || r->repeatPeriod || r->rule || r->localNotificationDate);
    ASSERT_EQ(store->removals().size(), 1u);
    EXPECT_EQ(store->removals()[0], QList<QUuid>{id});

    // The in-context body with a date changes the date only.
    const QUuid other = addTask({.due = local(2026, 6, 15, 9, 0), .reminder = local(2026, 6, 15, 8, 45),
                                 .period = QStringLiteral("kDaily")});
    const auto ctx = background();
    // Moving the date leaves the rest alone: the due date goes to 18 June while the reminder stays
    // at 8:45 on 15 June. The removal count below is still 1, the one from the first task.
    ctx->performAndWait([&] { store->setReminderDateInContext(ctx, other, local(2026, 6, 18, 9, 0), true); });
    const auto o = readTask(other);
    EXPECT_EQ(o->reminderDate, local(2026, 6, 18, 9, 0));
    EXPECT_EQ(o->localNotificationDate, local(2026, 6, 15, 8, 45));
    EXPECT_EQ(o->repeatPeriod, QStringLiteral("kDaily"));
    EXPECT_EQ(store->removals().size(), 1u);
}

TEST_F(TaskOperationsTest, ClearingTheDueDateUnsavedLeavesThePendingReminder)
{
    // An unsaved clear can still be thrown away with its context, so the reminder must stay.
    const QUuid id = addTask({.due = local(2026, 6, 15, 9, 0), .reminder = local(2026, 6, 15, 8, 45)});
    {
        const auto editing = background();
        store->setReminderDate(id, std::nullopt, editing, false);
        // Shows that the clear really took place in the context; otherwise the empty removals
        // below would prove nothing. The scope then ends and throws the edit away unsaved.
        editing->performAndWait([&] { EXPECT_TRUE(editing->hasChanges()); });
    }
    EXPECT_TRUE(store->removals().empty());
    EXPECT_EQ(readTask(id)->localNotificationDate, local(2026, 6, 15, 8, 45));
}

TEST_F(TaskOperationsTest, UpdateTaskRepeatDueDateAndRules)
{
    // No due date given: a dateless task gets now, a dated one keeps its own.
    const QUuid dateless = addTask({});
    const QUuid dated = addTask({.due = local(2026, 7, 1, 9, 0), .reminder = local(2026, 7, 1, 8, 0)});
    store->updateTaskRepeat(dateless, QStringLiteral("kWeekly"), std::nullopt, std::nullopt);
    store->updateTaskRepeat(dated, QStringLiteral("kWeekly"), std::nullopt, std::nullopt);
    EXPECT_EQ(readTask(dateless)->reminderDate, dispatch::now());
    EXPECT_EQ(readTask(dated)->reminderDate, local(2026, 7, 1, 9, 0));
    EXPECT_EQ(readTask(dated)->localNotificationDate, local(2026, 7, 1, 8, 0));

    // Two rules in a row: the task's one record takes the second; weekdays stored ascending.
    store->updateTaskRepeat(dated, QStringLiteral("kRepeatCustom"), RepeatRuleModel{2, 1, QList<int>{6, 2, 4}},
                            local(2026, 7, 2, 9, 0));
    const auto ctx = background();
    // Copies the only stored rule into a tuple, so that a later state can be compared with == in
    // one step. It expects exactly one record, which must belong to a task, and returns an empty
    // tuple if there is none, because front on an empty vector is undefined.
    auto storedRule = [&] {
        std::vector<std::tuple<qint64, qint64, std::optional<QString>, Date>> rules;
        ctx->performAndWait([&] {
            for (const auto &rule : ctx->fetchAs<RepeatRule>(RepeatRule::fetchRequest())) {
                EXPECT_TRUE(rule->task());
                rules.emplace_back(rule->frequency(), rule->interval(), rule->weekdaysStr(), rule->syncDate());
            }
        });
        EXPECT_EQ(rules.size(), 1u);
        return rules.empty() ? decltype(rules)::value_type{} : rules.front();
    };
    EXPECT_EQ(std::get<2>(storedRule()), QStringLiteral("2,4,6"));
    // The clock is moved so that syncDate tells when the record was last written. The new rule
    // must be stamped 12:00, and with no due date passed the task keeps 9:00 on 2 July.
    setNow(local(2026, 6, 15, 12, 0));
    store->updateTaskRepeat(dated, QStringLiteral("kRepeatCustom"), RepeatRuleModel{1, 3, std::nullopt}, std::nullopt);
    const auto r = readTask(dated);
    EXPECT_EQ(r->reminderDate, local(2026, 7, 2, 9, 0));
    ASSERT_TRUE(r->rule);
    EXPECT_EQ(*r->rule, (RepeatRuleModel{1, 3, std::nullopt}));
    const auto changed = storedRule();
    EXPECT_EQ(changed, std::make_tuple(qint64(1), qint64(3), std::optional<QString>(), local(2026, 6, 15, 12, 0)));
    // The same rule again changes nothing of the record.
    setNow(local(2026, 6, 15, 13, 0));
    store->updateTaskRepeat(dated, QStringLiteral("kRepeatCustom"), RepeatRuleModel{1, 3, std::nullopt}, std::nullopt);
    // A second write would have stamped the record 13:00. The tuple still holds 12:00, so an equal
    // rule was recognised and left alone.
    EXPECT_EQ(storedRule(), changed);

    // No rule deletes the record.
    store->updateTaskRepeat(dated, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(readTask(dated)->rule || readTask(dated)->repeatPeriod);
    EXPECT_EQ(count(QStringLiteral("RepeatRule")), 0);
}

// Every change that takes a task's rule away deletes the rule with it.
TEST_F(TaskOperationsTest, ARuleLeftByItsTaskIsDeletedInTheSameSave)
{
    const RepeatRuleModel weekly{2, 1, QList<int>{2, 4}};
    // Each entry is one way for a task to lose its rule; the text names the entry in a failure
    // message.
    const struct {
        const char *change;
        std::function<void(const QUuid &)> apply;
    } cases[] = {
        {"no repeat", [&](const QUuid &id) { store->updateTaskRepeat(id, std::nullopt, std::nullopt, std::nullopt); }},
        {"a preset", [&](const QUuid &id) { store->updateTaskRepeat(id, QStringLiteral("kDaily"), std::nullopt, std::nullopt); }},
        {"no due date", [&](const QUuid &id) { store->setReminderDate(id, std::nullopt); }},
        {"completed without a next occurrence", [&](const QUuid &id) {
             // Puts the rule back together with kNever, so the task holds a rule but has no next
             // occurrence. Completing it must then delete the rule.
             store->updateTaskRepeat(id, QStringLiteral("kNever"), weekly, std::nullopt);
             const auto ctx = background();
             ctx->performAndWait([&] { store->setDone(ctx, id, true); });
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        // A second task with an equal rule stands by, so a deletion that reaches too far shows up:
        // the count must go from 2 to 1, and this task must still have its rule.
        const QUuid kept = addTask({.due = local(2026, 6, 15, 9, 0), .period = QStringLiteral("kRepeatCustom"), .rule = weekly});
        const QUuid id = addTask({.due = local(2026, 6, 15, 9, 0), .period = QStringLiteral("kRepeatCustom"), .rule = weekly});
        ASSERT_EQ(count(QStringLiteral("RepeatRule")), 2);
        c.apply(id);
        deliver();
        EXPECT_FALSE(readTask(id)->rule);
        EXPECT_EQ(count(QStringLiteral("RepeatRule")), 1);
        EXPECT_EQ(readTask(kept)->rule, weekly);
        // Clears the rule of the task that stood by, so the next round starts from 0 rules and its
        // count of 2 holds again.
        store->updateTaskRepeat(kept, std::nullopt, std::nullopt, std::nullopt);
        ASSERT_EQ(count(QStringLiteral("RepeatRule")), 0);
    }
}

TEST_F(TaskOperationsTest, ReorderGivesStrictlyIncreasingOrderEvenOnOneInstant)
{
    const QUuid a = addTask({.name = QStringLiteral("A")});
    const QUuid b = addTask({.name = QStringLiteral("B")});
    const QUuid c = addTask({.name = QStringLiteral("C")});
    const Date before = readTask(a)->displayOrderDate;
    setNow(local(2026, 6, 15, 12, 0));  // the virtual clock answers this instant to every read
    takeLines();

    // Turns ids into the view's own tasks in the order given; that order is what the reorder calls
    // have to reproduce.
    auto tasksInOrder = [&](std::vector<QUuid> ids) {
        std::vector<std::shared_ptr<Task>> tasks;
        for (const QUuid &id : ids)
            store->withTask(id, view(), [&](std::shared_ptr<Task> t) { tasks.push_back(t); });
        return tasks;
    };
    const Date todayBefore[] = {readTask(a)->todayDisplayOrderDate, readTask(b)->todayDisplayOrderDate,
                                readTask(c)->todayDisplayOrderDate};
    store->reorderTodayTasks(tasksInOrder({c, a, b}));
    const QStringList headers = takeHeaders();
    deliver();
    auto ra = readTask(a), rb = readTask(b), rc = readTask(c);
    // Counts the tasks whose value differs instead of expecting a fixed number, since a task that
    // already fits may keep its value. The trace must show one line for each that changed.
    const int changed = int(ra->todayDisplayOrderDate != todayBefore[0]) + int(rb->todayDisplayOrderDate != todayBefore[1])
                      + int(rc->todayDisplayOrderDate != todayBefore[2]);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(headers, QStringList(changed, updateTask)) << "one line for each task given a new place, none for the rest";
    // With the clock standing still, writing the current time to each task would give equal
    // values. Strictly less, for C before A before B, shows that the places are really distinct.
    EXPECT_LT(rc->todayDisplayOrderDate, ra->todayDisplayOrderDate);
    EXPECT_LT(ra->todayDisplayOrderDate, rb->todayDisplayOrderDate);
    EXPECT_EQ(ra->displayOrderDate, before) << "the Today order is separate";

    store->reorderTasks(tasksInOrder({b, c, a}));
    EXPECT_FALSE(takeHeaders().isEmpty());
    deliver();
    ra = readTask(a), rb = readTask(b), rc = readTask(c);
    EXPECT_LT(rb->displayOrderDate, rc->displayOrderDate);
    EXPECT_LT(rc->displayOrderDate, ra->displayOrderDate);

    store->reorderTasks({});
    EXPECT_TRUE(takeHeaders().isEmpty());
}

TEST_F(TaskOperationsTest, ReorderWritesOnlyTheTasksThatMoved)
{
    std::vector<QUuid> ids;
    for (int i = 0; i < 6; ++i) {
        // Each task is created a minute after the one before, from 9:00 to 9:05, so they do not
        // share an instant.
        setNow(local(2026, 6, 15, 9, i));
        ids.push_back(addTask({.name = QStringLiteral("T%1").arg(i)}));
    }
    std::vector<Date> before;
    for (const QUuid &id : ids)
        before.push_back(readTask(id)->displayOrderDate);
    setNow(local(2026, 6, 15, 12, 0));
    std::vector<std::shared_ptr<Task>> tasks;
    // The order after dragging T5 to the front. T0 to T4 are already in order among themselves, so
    // one new value for T5, below that of T0, is enough and the other five must stay as they were.
    for (const QUuid &id : {ids[5], ids[0], ids[1], ids[2], ids[3], ids[4]})
        store->withTask(id, view(), [&](std::shared_ptr<Task> t) { tasks.push_back(t); });
    takeLines();
    store->reorderTasks(tasks);
    EXPECT_FALSE(view()->hasChanges()) << "saved";
    EXPECT_EQ(takeHeaders(), QStringList{updateTask});
    deliver();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(readTask(ids[std::size_t(i)])->displayOrderDate, before[std::size_t(i)]) << "T" << i << " did not move";
    EXPECT_LT(readTask(ids[5])->displayOrderDate, before[0]) << "the dragged task now comes first";
}

// A drop in a manual list: the moved task's value comes from its new neighbours, nothing else is
// read or written; neighbours a microsecond apart leave no room and change nothing.
TEST_F(TaskOperationsTest, PlaceTaskWritesOnlyTheMovedTaskBetweenItsNeighbours)
{
    std::vector<QUuid> ids;
    for (int i = 0; i < 4; ++i) {
        setNow(local(2026, 6, 15, 9, i));
        ids.push_back(addTask({.name = QStringLiteral("T%1").arg(i)}));
    }
    std::vector<Date> before;
    for (const QUuid &id : ids)
        before.push_back(readTask(id)->displayOrderDate);
    setNow(local(2026, 6, 15, 12, 0));
    // Fetches the view's object for an index afresh at each call, so a case works with the values
    // the last one left.
    auto task = [&](int i) {
        std::shared_ptr<Task> t;
        store->withTask(ids[std::size_t(i)], view(), [&](std::shared_ptr<Task> found) { t = found; });
        return t;
    };
    struct Case {
        const char *what;
        int moved, previous, next;  // -1: an end of the list
    };
    const Case cases[] = {{"between two", 3, 0, 1}, {"to the front", 2, -1, 0}, {"to the end", 0, 3, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run on the same four tasks and each changes one of them, so the values to
        // compare with are read again every time and not taken from the start.
        std::vector<Date> now;
        for (const QUuid &id : ids)
            now.push_back(readTask(id)->displayOrderDate);
        takeLines();
        ASSERT_TRUE(store->placeTask(task(c.moved), c.previous < 0 ? nullptr : task(c.previous),
                                     c.next < 0 ? nullptr : task(c.next)));
        EXPECT_FALSE(view()->hasChanges()) << "saved";
        EXPECT_EQ(takeHeaders(), QStringList{updateTask});
        deliver();
        const Date placed = readTask(ids[std::size_t(c.moved)])->displayOrderDate;
        // At an end of the list there is no neighbour on that side, and the index would be -1.
        if (c.previous >= 0) {
            EXPECT_LT(now[std::size_t(c.previous)], placed);
        }
        if (c.next >= 0) {
            EXPECT_LT(placed, now[std::size_t(c.next)]);
        }
        for (int i = 0; i < 4; ++i) {
            if (i != c.moved) {
                EXPECT_EQ(readTask(ids[std::size_t(i)])->displayOrderDate, now[std::size_t(i)]) << "T" << i;
            }
        }
    }

    // Two neighbours a microsecond apart: nothing is written, the caller reorders the list.
    auto first = task(0), second = task(1);
    // Dates count whole microseconds, so between x and x + 1 there is no value left that is
    // greater than one and less than the other.
    second->setDisplayOrderDate(Date::fromMicrosecondsSince1970(first->displayOrderDate().microsecondsSince1970() + 1));
    // Saved before the attempt, so that the view has no changes of its own when the check below
    // looks for any that placeTask left behind.
    store->saveContext(view());
    deliver();
    const Date kept = readTask(ids[2])->displayOrderDate;
    takeLines();
    EXPECT_FALSE(store->placeTask(task(2), first, second));
    EXPECT_TRUE(takeHeaders().isEmpty());
    EXPECT_FALSE(view()->hasChanges());
    EXPECT_EQ(readTask(ids[2])->displayOrderDate, kept);
}

TEST_F(TaskOperationsTest, RemoveTaskTakesItsReminderAndRule)
{
    const QUuid id = addTask({.due = local(2026, 6, 15, 9, 0), .reminder = local(2026, 6, 15, 8, 45),
                              .period = QStringLiteral("kRepeatCustom"), .rule = RepeatRuleModel{1, 2, std::nullopt}});
    takeLines();
    const auto ctx = background();
    ctx->performAndWait([&] { store->removeTask(ctx, id); });
    EXPECT_EQ(takeHeaders(), QStringList{QStringLiteral("❌ remove task:")});
    // One removal, naming only this task: deleting it must also withdraw its reminder request.
    ASSERT_EQ(store->removals().size(), 1u);
    EXPECT_EQ(store->removals()[0], QList<QUuid>{id});
    EXPECT_EQ(count(QStringLiteral("Task")), 0);
    EXPECT_EQ(count(QStringLiteral("RepeatRule")), 0);
}

TEST_F(TaskOperationsTest, SaveOfAnUnchangedContextDoesNothingAndAFailedSaveIsPrinted)
{
    const auto ctx = background();
    // Saving with nothing to write counts as success and prints no line.
    EXPECT_TRUE(store->saveContext(ctx));
    EXPECT_TRUE(takeLines().isEmpty());

    const QUuid id = addTask({.name = QStringLiteral("Kept")});
    objectstore::Error injected;
    injected.code = objectstore::ErrorCode::injected;
    injected.description = QStringLiteral("disk full");
    // Only the next save fails, so the task has to be added before this call; otherwise its own
    // save would use up the error.
    store->persistentContainer()->persistentStore()->failNextSave(injected);
    takeLines();
    store->setName(id, QStringLiteral("Lost"));
    const QStringList lines = takeHeaders();
    ASSERT_EQ(lines.size(), 3);
    // The edit is traced although its save fails, so an update line alone does not mean the change
    // reached the file.
    EXPECT_EQ(lines[0], updateTask);
    // Only the start is compared, because more text follows the description on this line.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Core Data Error: disk full, "))) << lines[1].toStdString();
    // The user is told too (the scene's alert), once until a save goes through.
    EXPECT_EQ(lines[2], QStringLiteral("Store problem: The last change could not be saved (disk full). Your tasks "
                                       "saved before are kept."));
    // The file still holds the old name: a failed save must not leave the edit half written.
    EXPECT_EQ(readTask(id)->name, QStringLiteral("Kept"));
}
