/*
 * Checks what completing, reopening and undoing a task does to the stored task, its repetition and
 * its reminder. Completing a dated repeating task hands its period and rule to a new occurrence;
 * undoing removes that occurrence and gives them back. The tests go through complete() and undo(),
 * then compare the task records, the log headers and the reminder removals and schedules that the
 * store recorded. The later tests play the widget: they write ids under a key in the shared
 * defaults, run the sync, and check the notifications posted and the ids left under the key.
 */
#include "StoreOperationsFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "store/services/GroupDataManager.h"
#include "store/services/NotificationNames.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"

using namespace storeops;
using foundation::Date;

namespace {

const QString updateTask = QStringLiteral("⚠️ update task:");
const QString repeatedTask = QStringLiteral("✅ create repeated task:");

}  // namespace

class CompletionTest : public StoreOperationsTest {
protected:
    // With done set to false this is a plain reopen, which is not the same as undo(): it leaves
    // the spawned occurrence in place.
    void complete(const QUuid &id, bool done = true)
    {
        const auto ctx = background();
        ctx->performAndWait([&] { store->setDone(ctx, id, done); });
        deliver();
    }
    void undo(const QUuid &id)
    {
        const auto ctx = background();
        ctx->performAndWait([&] { store->undoCompletion(ctx, id); });
        deliver();
    }
    // Returns the first task with another id, so it finds the occurrence only while the store
    // holds nothing but the original and what it spawned. Empty when nothing was spawned.
    std::optional<TaskRecord> occurrenceOf(const QUuid &original)
    {
        for (const auto &t : allTasks())
            if (t.taskId != original)
                return t;
        return std::nullopt;
    }
};

struct PresetCase {
    const char *period;
    std::optional<RepeatRuleModel> rule;
    // Local wall times (y, m, d, h, min) of the next due date and the next reminder time.
    int due[5];
    int reminder[5];
};

// Due Monday 15 June 2026 09:00 in Berlin, reminder 08:45.
const PresetCase presetCases[] = {
    {"kHourly", std::nullopt, {2026, 6, 15, 10, 0}, {2026, 6, 15, 9, 45}},
    {"kDaily", std::nullopt, {2026, 6, 16, 9, 0}, {2026, 6, 16, 8, 45}},
    {"kWeekly", std::nullopt, {2026, 6, 22, 9, 0}, {2026, 6, 22, 8, 45}},
    {"kFortnightly", std::nullopt, {2026, 6, 29, 9, 0}, {2026, 6, 29, 8, 45}},
    {"kMonthly", std::nullopt, {2026, 7, 15, 9, 0}, {2026, 7, 15, 8, 45}},
    {"kEvery3months", std::nullopt, {2026, 9, 15, 9, 0}, {2026, 9, 15, 8, 45}},
    // Across the end of summer time: the wall time is kept.
    {"kEvery6months", std::nullopt, {2026, 12, 15, 9, 0}, {2026, 12, 15, 8, 45}},
    {"kYearly", std::nullopt, {2027, 6, 15, 9, 0}, {2027, 6, 15, 8, 45}},
    {"kRepeatCustom", RepeatRuleModel{1, 3, std::nullopt}, {2026, 6, 18, 9, 0}, {2026, 6, 18, 8, 45}},
    // Custom weekly steps to the start of the next matching weekday (Wednesday).
    {"kRepeatCustom", RepeatRuleModel{2, 1, QList<int>{2, 4}}, {2026, 6, 17, 0, 0}, {2026, 6, 17, 0, 0}},
};

TEST_F(CompletionTest, EveryPresetSpawnsTheNextOccurrence)
{
    const QUuid listId = addList(QStringLiteral("Work"));
    // The rounds share one store: clearRecords() empties the recorded removals and schedules, but
    // the tasks of earlier rounds stay.
    for (const PresetCase &c : presetCases) {
        SCOPED_TRACE(c.period);
        store->clearRecords();
        // Five minutes after the old reminder and ten before the due time. The next date counts
        // from the due date and not from this moment: kHourly gives 10:00, not 09:50.
        const Date now = local(2026, 6, 15, 8, 50);
        setNow(now);
        const QUuid id = addTask({.name = QStringLiteral("Water plants"), .note = QStringLiteral("balcony"),
                                  .priority = 2, .due = local(2026, 6, 15, 9, 0),
                                  .reminder = local(2026, 6, 15, 8, 45), .period = QString::fromLatin1(c.period),
                                  .rule = c.rule, .listId = listId});
        takeLines();
        complete(id);
        EXPECT_EQ(takeHeaders(), (QStringList{repeatedTask, updateTask}));

        const auto done = readTask(id);
        ASSERT_TRUE(done);
        EXPECT_TRUE(done->isDone);
        EXPECT_EQ(done->completedDate, now);
        EXPECT_FALSE(done->repeatPeriod || done->rule) << "the finished task stops repeating";

        std::optional<TaskRecord> next;
        // Every round completes at the same clock time, so open occurrences of earlier rounds pass
        // this filter too. The loop keeps the last match, so the checks below rely on allTasks()
        // listing this round's occurrence after the older ones.
        for (const auto &t : allTasks())
            if (t.taskId != id && !t.isDone && t.createdDate == now)
                next = t;
        ASSERT_TRUE(next);
        // For kDaily, 15 June 09:00 becomes 16 June 09:00 and the reminder stays 15 minutes ahead.
        // The weekly rule with weekdays 2 and 4 differs: from Monday it goes to Wednesday 17 June
        // at 00:00, and the reminder falls on that same midnight, not at 23:45 the evening before.
        EXPECT_EQ(next->reminderDate, local(c.due[0], c.due[1], c.due[2], c.due[3], c.due[4]));
        EXPECT_EQ(next->localNotificationDate,
                  local(c.reminder[0], c.reminder[1], c.reminder[2], c.reminder[3], c.reminder[4]));
        EXPECT_EQ(next->name, QStringLiteral("Water plants"));
        EXPECT_EQ(next->note, QStringLiteral("balcony"));
        EXPECT_EQ(next->priority, 2);
        EXPECT_EQ(next->listId, listId);
        EXPECT_EQ(next->repeatPeriod, QString::fromLatin1(c.period));
        // The occurrence holds the rule in its validated() form; a preset without a rule must give
        // an empty optional.
        EXPECT_EQ(next->rule, c.rule ? std::optional(c.rule->validated()) : std::nullopt);
        EXPECT_EQ(next->displayOrderDate, now);
        EXPECT_FALSE(next->hideDate || next->completedDate);

        // One removal naming just the finished task, and one schedule for the occurrence, whose
        // reminder is still ahead even for kHourly: 09:45 against 08:50.
        ASSERT_EQ(store->removals().size(), 1u);
        EXPECT_EQ(store->removals()[0], QList<QUuid>{id});
        ASSERT_EQ(store->scheduled().size(), 1u);
        EXPECT_EQ(store->scheduled()[0].taskId, next->taskId);
        EXPECT_EQ(store->scheduled()[0].localNotificationDate, next->localNotificationDate);
    }
    // The rule records moved with the repetition: none was copied.
    EXPECT_EQ(count(QStringLiteral("RepeatRule")), 2);
}

// The counts run on through the test: the second task comes from addTask(), so a total of two
// means no occurrence was made.
TEST_F(CompletionTest, CompletionsThatSpawnNothing)
{
    // A repeat without a due date: the period is cleared, nothing spawned.
    const QUuid undated = addTask({.period = QStringLiteral("kDaily")});
    complete(undated);
    EXPECT_EQ(count(QStringLiteral("Task")), 1);
    EXPECT_FALSE(readTask(undated)->repeatPeriod);

    // "Never" and plain tasks.
    const QUuid never = addTask({.due = local(2026, 6, 15, 9, 0), .period = QStringLiteral("kNever")});
    complete(never);
    EXPECT_EQ(count(QStringLiteral("Task")), 2);

    // Done again: re-stamped, no occurrence.
    setNow(local(2026, 6, 15, 10, 0));
    complete(never);
    EXPECT_EQ(readTask(never)->completedDate, local(2026, 6, 15, 10, 0));
    EXPECT_EQ(count(QStringLiteral("Task")), 2);
    EXPECT_TRUE(store->scheduled().empty());
}

TEST_F(CompletionTest, RepeatWithoutReminderTimeSchedulesNothing)
{
    const QUuid id = addTask({.due = local(2026, 6, 15, 9, 0), .period = QStringLiteral("kDaily")});
    complete(id);
    const auto next = occurrenceOf(id);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->reminderDate, local(2026, 6, 16, 9, 0));
    EXPECT_FALSE(next->localNotificationDate);
    EXPECT_TRUE(store->scheduled().empty());
}

// A period text outside the presets still counts as a repeat. No next date can be worked out for
// it, so the occurrence gets neither due date nor reminder, while the text is carried over
// unchanged.
TEST_F(CompletionTest, UnknownStoredPeriodSpawnsAnUndatedCopy)
{
    const QUuid id = addTask({.due = local(2026, 6, 15, 9, 0), .reminder = local(2026, 6, 15, 8, 0),
                              .period = QStringLiteral("kSometimes")});
    complete(id);
    const auto next = occurrenceOf(id);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->reminderDate || next->localNotificationDate);
    EXPECT_EQ(next->repeatPeriod, QStringLiteral("kSometimes"));
}

// The completion has already moved the period to the occurrence, and setDone() with false does not
// fetch it back, so the reopened task no longer repeats.
TEST_F(CompletionTest, ReopenClearsOnlyTheCompletion)
{
    const QUuid id = addTask({.due = local(2026, 6, 15, 9, 0), .reminder = local(2026, 6, 15, 8, 45),
                              .period = QStringLiteral("kDaily")});
    complete(id);
    complete(id, false);
    const auto r = readTask(id);
    EXPECT_FALSE(r->isDone);
    EXPECT_FALSE(r->completedDate);
    EXPECT_FALSE(r->repeatPeriod) << "a plain reopen restores nothing";
    EXPECT_EQ(count(QStringLiteral("Task")), 2) << "and the occurrence stays";
}

TEST_F(CompletionTest, UndoOfARepeatingCompletionRestoresTheTask)
{
    const RepeatRuleModel rule{2, 1, QList<int>{2, 4}};
    const QUuid id = addTask({.due = local(2026, 6, 15, 9, 0), .reminder = local(2026, 6, 15, 8, 45),
                              .period = QStringLiteral("kRepeatCustom"), .rule = rule});
    complete(id);
    const auto spawned = occurrenceOf(id);
    ASSERT_TRUE(spawned);
    store->clearRecords();
    takeLines();

    undo(id);
    // The occurrence is removed before the original task is updated.
    EXPECT_EQ(takeHeaders(), (QStringList{QStringLiteral("❌ remove task:"), updateTask}));
    const auto tasks = allTasks();
    ASSERT_EQ(tasks.size(), 1u) << "no duplicate left";
    const TaskRecord &r = tasks[0];
    EXPECT_EQ(r.taskId, id);
    EXPECT_FALSE(r.isDone);
    EXPECT_FALSE(r.completedDate);
    EXPECT_EQ(r.repeatPeriod, QStringLiteral("kRepeatCustom"));
    EXPECT_EQ(r.rule, rule);
    EXPECT_EQ(r.reminderDate, local(2026, 6, 15, 9, 0));
    EXPECT_EQ(r.localNotificationDate, local(2026, 6, 15, 8, 45));
    EXPECT_EQ(count(QStringLiteral("RepeatRule")), 1) << "the occurrence's rule went with it";

    ASSERT_EQ(store->removals().size(), 1u);
    EXPECT_EQ(store->removals()[0], QList<QUuid>{spawned->taskId});
    ASSERT_EQ(store->scheduled().size(), 1u);
    EXPECT_EQ(store->scheduled()[0].taskId, id) << "the reminder, still ahead, is back";

    // The repetition works again after the undo, once.
    complete(id);
    EXPECT_EQ(count(QStringLiteral("Task")), 2);
    undo(id);
    // This second undo meets a task that is already open and must not remove anything more.
    undo(id);
    EXPECT_EQ(count(QStringLiteral("Task")), 1);
}

// Without a due date the completion spawns nothing, so there is no occurrence to take the period
// and rule back from. The undo must return both all the same.
TEST_F(CompletionTest, UndoOfARepeatWithoutOccurrenceGivesTheRuleBack)
{
    const RepeatRuleModel rule{1, 2, std::nullopt};
    const QUuid id = addTask({.period = QStringLiteral("kRepeatCustom"), .rule = rule});
    complete(id);
    undo(id);
    const auto r = readTask(id);
    EXPECT_EQ(r->repeatPeriod, QStringLiteral("kRepeatCustom"));
    EXPECT_EQ(r->rule, rule);
}

TEST_F(CompletionTest, UndoOfAPlainTaskReopensIt)
{
    const QUuid id = addTask({.reminder = local(2026, 6, 14, 8, 0)});
    complete(id);
    store->clearRecords();
    undo(id);
    const auto r = readTask(id);
    EXPECT_FALSE(r->isDone || r->completedDate);
    EXPECT_EQ(count(QStringLiteral("Task")), 1);
    EXPECT_TRUE(store->scheduled().empty()) << "a reminder time already past is not scheduled";
    EXPECT_TRUE(store->removals().empty());
}

// --- Widget completions ---------------------------------------------------------------------

class WidgetSyncTest : public CompletionTest {
protected:
    void SetUp() override
    {
        CompletionTest::SetUp();
        // The callback writes to posts through this, so it may only run while the fixture lives.
        token = foundation::NotificationCenter::defaultCenter().addObserver(
            NotificationName::sharedGroupUpdated(), [this](const foundation::Notification &) { ++posts; });
    }
    std::shared_ptr<foundation::UserDefaults> group() { return GroupDataManager::shared().sharedDefaults(); }
    QString key() const { return QString::fromLatin1(GroupDataManager::taskIdsKey); }

    foundation::NotificationCenter::Token token;
    int posts = 0;
};

// Only the second of the three entries names a task, and its lower case spelling must still match.
// The notification is posted once for the whole sync, not once per id.
TEST_F(WidgetSyncTest, AppliesValidIdsSkipsTheRestAndClearsTheKey)
{
    const QUuid id = addTask({.due = local(2026, 6, 15, 9, 0), .reminder = local(2026, 6, 15, 8, 45),
                              .period = QStringLiteral("kDaily")});
    const QUuid gone = QUuid::createUuid();
    group()->set(key(), QStringList{QStringLiteral("not-a-uuid"), foundation::uuidString(id).toLower(),
                                    foundation::uuidString(gone)});
    store->syncCompletedTasksFromExtension();
    deliver();

    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(group()->contains(key()));
    const auto r = readTask(id);
    EXPECT_TRUE(r->isDone) << "the flag is set here too, whatever the widget wrote";
    EXPECT_EQ(r->completedDate, dispatch::now());
    EXPECT_FALSE(r->repeatPeriod);
    EXPECT_EQ(count(QStringLiteral("Task")), 2);
}

TEST_F(WidgetSyncTest, AbsentOrMalformedKeyDoesNothing)
{
    store->syncCompletedTasksFromExtension();
    EXPECT_EQ(posts, 0);

    group()->set(key(), QStringLiteral("one id"));
    store->syncCompletedTasksFromExtension();
    EXPECT_EQ(posts, 0);
    EXPECT_TRUE(group()->contains(key())) << "a value that is no array of strings stays";

    // One number among the strings is enough for the whole list to be ignored.
    group()->set(key(), QVariantList{QStringLiteral("x"), 4});
    store->syncCompletedTasksFromExtension();
    EXPECT_EQ(posts, 0);
}

// An empty list is not the same as an absent key: it is a valid value, so the sync posts and
// removes the key.
TEST_F(WidgetSyncTest, EmptyArrayIsAnnouncedAndRemoved)
{
    group()->set(key(), QStringList{});
    store->syncCompletedTasksFromExtension();
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(group()->contains(key()));
}

namespace {

// The widget completes another task while the sync is applying the first one.
class RacingStore : public RecordingStore {
public:
    using RecordingStore::RecordingStore;
    // Adds lateId to the stored list when the sync applies its first id, then clears lateId so
    // that this happens only once.
    bool completeTaskFromExtension(const objectstore::ContextPtr &context, const QUuid &taskId) override
    {
        if (lateId) {
            auto group = GroupDataManager::shared().sharedDefaults();
            const QString key = QString::fromLatin1(GroupDataManager::taskIdsKey);
            group->set(key, group->stringArray(key) << foundation::uuidString(*lateId));
            lateId.reset();
        }
        return RecordingStore::completeTaskFromExtension(context, taskId);
    }
    std::optional<QUuid> lateId;
};

}  // namespace

TEST_F(WidgetSyncTest, IdsWrittenDuringTheSyncStayForTheNextOne)
{
    // The fixture's store is let go before another is built on the same directory.
    store.reset();
    auto racing = std::make_shared<RacingStore>(dir->path());
    store = racing;
    const QUuid first = addTask({});
    const QUuid late = addTask({});
    racing->lateId = late;
    group()->set(key(), QStringList{foundation::uuidString(first)});

    store->syncCompletedTasksFromExtension();
    EXPECT_TRUE(readTask(first)->isDone);
    EXPECT_FALSE(readTask(late)->isDone);
    // The sync takes out only the ids it had read. Deleting the whole key would lose the late
    // completion.
    EXPECT_EQ(group()->stringArray(key()), QStringList{foundation::uuidString(late)});

    store->syncCompletedTasksFromExtension();
    EXPECT_TRUE(readTask(late)->isDone);
    EXPECT_FALSE(group()->contains(key()));
    EXPECT_EQ(posts, 2);
}
