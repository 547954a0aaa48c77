/*
 * Checks the stored entities one level below the store's operations: how raw values are written
 * and read back, how the two ends of a relationship follow each other, what a deletion takes along
 * and what a new record starts with. Raw setters keep a number as it is, and the typed getters
 * turn an unknown one into a fallback. Most checks run inside performAndWait, because objects may
 * be touched only on the queue of their own context.
 */
#include "QuilloryStoreFixture.h"

#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "store/model/ListSettings.h"

namespace {

using objectstore::Key;

class StoredEntitiesTest : public QuilloryStoreFixture {};

TEST_F(StoredEntitiesTest, EachEntityHasAFetchRequestForItsName)
{
    EXPECT_EQ(Task::fetchRequest().entityName, QStringLiteral("Task"));
    EXPECT_EQ(List::fetchRequest().entityName, QStringLiteral("List"));
    EXPECT_EQ(ListSettings::fetchRequest().entityName, QStringLiteral("ListSettings"));
    EXPECT_EQ(RepeatRule::fetchRequest().entityName, QStringLiteral("RepeatRule"));
}

TEST_F(StoredEntitiesTest, WeekdaysAreStoredAscendingCommaJoinedAndAbsentWhenThereAreNone)
{
    // Sorting first gives the same set of days the same text in whatever order it was picked. An
    // empty vector is treated like no value, so an empty text is not stored.
    EXPECT_EQ(RepeatRule::encodeWeekdays(std::vector<int>{6, 2, 4}), QStringLiteral("2,4,6"));
    EXPECT_EQ(RepeatRule::encodeWeekdays(std::vector<int>{7}), QStringLiteral("7"));
    EXPECT_EQ(RepeatRule::encodeWeekdays(std::nullopt), std::nullopt);
    EXPECT_EQ(RepeatRule::encodeWeekdays(std::vector<int>{}), std::nullopt);
}

TEST_F(StoredEntitiesTest, OutOfRangeRawValuesAndAbsentTextsAreStoredAsWritten)
{
    QUuid id;
    inBackground([&](const objectstore::ContextPtr &ctx) {
        auto t = makeTask(ctx, QString(), 1);
        t->setName(std::nullopt);  // the temporary-task shape: no name, no note
        // Lies outside the priorities the app knows, as 9 below does for the sort. The store has
        // to keep such numbers unchanged; falling back is left to priorityType and sortType.
        t->setPriority(7);
        id = t->taskId();
        auto l = makeList(ctx, QStringLiteral("l"));
        l->setSort(9);
        l->setName(std::nullopt);
    });
    reopen();
    auto ctx = background();
    ctx->performAndWait([&] {
        auto r = Task::fetchRequest();
        r.predicate = objectstore::Predicate::format(QStringLiteral("taskId == %@"), {id});
        auto tasks = ctx->fetchAs<Task>(r);
        // A failed ASSERT returns from this lambda only, which is enough to keep tasks[0] from
        // being read when the fetch found nothing.
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0]->id(), id);
        EXPECT_EQ(tasks[0]->priority(), 7);
        EXPECT_EQ(tasks[0]->name(), std::nullopt);
        EXPECT_EQ(tasks[0]->note(), std::nullopt);
        EXPECT_FALSE(tasks[0]->isDone());
        auto lists = ctx->fetchAs<List>(List::fetchRequest());
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0]->sort(), 9);
        EXPECT_EQ(lists[0]->name(), std::nullopt);
        EXPECT_TRUE(lists[0]->sortAscending());  // the model's default
    });
}

TEST_F(StoredEntitiesTest, SettingOneEndOfARelationshipUpdatesTheOther)
{
    auto ctx = background();
    ctx->performAndWait([&] {
        auto a = makeList(ctx, QStringLiteral("A"));
        auto b = makeList(ctx, QStringLiteral("B"));
        auto t = makeTask(ctx, QStringLiteral("t"), 1);
        t->setList(a);
        EXPECT_EQ(a->tasks().size(), 1u);
        // A task has one list, so adding it to B must also take it out of A. This happens in
        // memory at once, with no save in between.
        b->addToTasks(t);
        EXPECT_EQ(t->list(), b);
        EXPECT_TRUE(a->tasks().empty());
        b->removeFromTasks(t);
        EXPECT_EQ(t->list(), nullptr);

        // A rule assigned to a second task leaves the first one (it is moved, not copied).
        auto u = makeTask(ctx, QStringLiteral("u"), 2);
        auto rule = ctx->insert<RepeatRule>();
        rule->setSyncDate(dispatch::now());
        t->setRepeatRule(rule);
        EXPECT_EQ(rule->task(), t);
        u->setRepeatRule(rule);
        EXPECT_EQ(t->repeatRule(), nullptr);
        EXPECT_EQ(rule->task(), u);
        // The same move made from the rule's end: u must lose the rule although u itself was not
        // touched.
        rule->setTask(t);
        EXPECT_EQ(u->repeatRule(), nullptr);
        EXPECT_EQ(t->repeatRule(), rule);
        ASSERT_TRUE(ctx->save());
        EXPECT_EQ(rule->task(), t);
    });
}

TEST_F(StoredEntitiesTest, FromObjectsYieldsNothingWhenAnyMemberIsNotATask)
{
    auto ctx = background();
    ctx->performAndWait([&] {
        auto list = makeList(ctx, QStringLiteral("L"));
        auto t1 = makeTask(ctx, QStringLiteral("1"), 1);
        auto t2 = makeTask(ctx, QStringLiteral("2"), 2);
        t1->setList(list);
        t2->setList(list);
        EXPECT_EQ(Task::fromObjects(list->objects(QStringLiteral("tasks"))).size(), 2u);
        // One foreign member empties the whole result instead of being skipped, so the two tasks
        // are not returned either. An empty result can therefore mean a mixed input as well as an
        // empty one.
        EXPECT_TRUE(Task::fromObjects({t1, list, t2}).empty());
        EXPECT_TRUE(Task::fromObjects({}).empty());
    });
}

TEST_F(StoredEntitiesTest, DeletingATaskDeletesItsRuleAndARuleLeftUnusedStays)
{
    inBackground([&](const objectstore::ContextPtr &ctx) {
        auto t = makeTask(ctx, QStringLiteral("t"), 1);
        auto first = ctx->insert<RepeatRule>();
        first->setSyncDate(dispatch::now());
        first->setInterval(1);
        t->setRepeatRule(first);
        auto second = ctx->insert<RepeatRule>();
        second->setSyncDate(dispatch::now());
        second->setInterval(2);
        t->setRepeatRule(second);  // the first rule stays, unattached
    });
    auto ctx = background();
    ctx->performAndWait([&] { EXPECT_EQ(ctx->fetch(RepeatRule::fetchRequest()).size(), 2u); });
    // Deletes only the task. The rule attached at that moment, with interval 2, must go with it;
    // the replaced one, with interval 1, has no task any more and stays, so the count falls from 2
    // to 1.
    inBackground([&](const objectstore::ContextPtr &c) { c->deleteObject(taskNamed(c, QStringLiteral("t"))); });
    ctx->performAndWait([&] {
        auto rules = ctx->fetchAs<RepeatRule>(RepeatRule::fetchRequest());
        ASSERT_EQ(rules.size(), 1u);
        EXPECT_EQ(rules[0]->interval(), 1);
        EXPECT_EQ(rules[0]->task(), nullptr);
    });
}

}  // namespace

namespace {

class StoredEncodingsTest : public QuilloryStoreFixture {};

TEST_F(StoredEncodingsTest, OutOfRangeNumbersReadAsNoneAndManual)
{
    auto ctx = background();
    ctx->performAndWait([&] {
        auto t = makeTask(ctx, QStringLiteral("t"), 1);
        auto l = makeList(ctx, QStringLiteral("l"));
        auto s = ctx->insert<ListSettings>();
        struct Case {
            qint16 raw;
            PriorityType priority;
            SortType sort;
        };
        // Each raw number goes through both enums, whose ranges differ: 3 is high and title, while
        // 4 is past the last priority but still a valid sort. Beyond both, as with 7, 9 and -1,
        // the getters answer none and manual.
        for (const Case c : {Case{0, PriorityType::none, SortType::manual}, Case{3, PriorityType::high, SortType::title},
                             Case{4, PriorityType::none, SortType::priority}, Case{7, PriorityType::none, SortType::manual},
                             Case{9, PriorityType::none, SortType::manual}, Case{-1, PriorityType::none, SortType::manual}}) {
            t->setPriority(c.raw);
            l->setSort(c.raw);
            s->setSort(c.raw);
            EXPECT_EQ(t->priorityType(), c.priority) << c.raw;
            EXPECT_EQ(l->sortType(), c.sort) << c.raw;
            EXPECT_EQ(s->sortType(), c.sort) << c.raw;
        }
    });
}

TEST_F(StoredEncodingsTest, FormattedDueDatesAreKeysAControllerCanSectionBy)
{
    const foundation::Date day = dispatch::now();
    inBackground([&](const objectstore::ContextPtr &ctx) {
        makeTask(ctx, QStringLiteral("undated"), 1);
        makeTask(ctx, QStringLiteral("a"), 2)->setReminderDate(day);
        // A minute after a gives the same formatted day, so both share a section; c, 3 * 86400 =
        // 259200 seconds after a, lands in a section of its own.
        makeTask(ctx, QStringLiteral("b"), 3)->setReminderDate(day.addingTimeInterval(60));
        makeTask(ctx, QStringLiteral("c"), 4)->setReminderDate(day.addingTimeInterval(3 * 86400));
    });
    auto r = Task::fetchRequest();
    r.predicate = objectstore::Key(QStringLiteral("reminderDate")).notNil();
    // Rows are sorted by the date itself and sectioned by text made from it. Dates in order keep
    // equal texts next to each other, which sections need; undated tasks have no text and are
    // filtered out above.
    r.sortDescriptors = {{QStringLiteral("reminderDate")}};
    auto c = objectstore::FetchedResultsController::create(r, view(), QStringLiteral("formattedReminderDate"));
    ASSERT_TRUE(c->performFetch());
    auto a = taskNamed(view(), QStringLiteral("a"));
    ASSERT_TRUE(a->formattedReminderDate());
    // The controller is given the section key as a name, so lookup by name must return the same
    // text as the typed getter.
    EXPECT_EQ(a->value(QStringLiteral("formattedReminderDate")).toString(), *a->formattedReminderDate());
    EXPECT_EQ(a->value(QStringLiteral("formattedShortReminderDate")).toString(), *a->formattedShortReminderDate());
    EXPECT_FALSE(taskNamed(view(), QStringLiteral("undated"))->formattedReminderDate());
    ASSERT_EQ(c->sections().size(), 2u);
    EXPECT_EQ(c->sections()[0].name, *a->formattedReminderDate());
    EXPECT_EQ(c->sections()[0].numberOfObjects, 2);
    EXPECT_EQ(c->sections()[1].numberOfObjects, 1);
}

}  // namespace

namespace {

class NewRecordsTest : public QuilloryStoreFixture {};

TEST_F(NewRecordsTest, ANewRecordStartsWithTheModelsDefaults)
{
    auto ctx = background();
    ctx->performAndWait([&] {
        // Inserted directly, because makeTask would set fields of its own and hide the defaults.
        auto t = ctx->insert<Task>();
        EXPECT_FALSE(t->isDone());
        EXPECT_EQ(t->priority(), 0);
        EXPECT_EQ(t->name(), std::nullopt);
        EXPECT_EQ(t->note(), std::nullopt);
        EXPECT_EQ(t->repeatPeriod(), std::nullopt);
        EXPECT_EQ(t->list(), nullptr);
        EXPECT_EQ(t->repeatRule(), nullptr);
        EXPECT_TRUE(t->isInserted());
        auto rule = ctx->insert<RepeatRule>();
        EXPECT_EQ(rule->interval(), 1);
        EXPECT_EQ(rule->weekdaysStr(), std::nullopt);
        auto l = ctx->insert<List>();
        EXPECT_TRUE(l->sortAscending());
        EXPECT_EQ(l->sortType(), SortType::manual);
        EXPECT_TRUE(l->tasks().empty());
    });
}

}  // namespace
