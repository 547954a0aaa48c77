/*
 * Exercises the store's operations on lists and on list settings: creating, partial updates,
 * reordering, removal, and the clean-up of duplicate settings records. A test writes through the
 * store, directly or inside a background context, calls deliver() where the change has to arrive
 * before it is read, then fetches the record again and checks it. Printed lines are part of the
 * contract as well, so many tests call takeLines() after their set-up to discard its output and
 * then compare what the tested call alone printed.
 */
#include "StoreOperationsFixture.h"

#include "store/model/List.h"
#include "store/model/ListSettings.h"
#include "store/model/Task.h"

using namespace storeops;

using ListOperationsTest = StoreOperationsTest;

TEST_F(ListOperationsTest, NewListGetsTheStartingValues)
{
    const QUuid id = addList(std::nullopt);
    const QStringList lines = takeLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("✅ create new list:"));
    const auto list = store->getList(id);
    ASSERT_TRUE(list);
    // An omitted name stays absent; it is not stored as an empty string.
    EXPECT_FALSE(list->name());
    EXPECT_EQ(list->icon(), QStringLiteral("tag"));
    EXPECT_EQ(list->color(), QStringLiteral("p0color0"));
    // Both dates must be the same value, so a fresh list's order starts from the instant it was
    // created.
    EXPECT_EQ(list->displayOrderDate(), list->createdDate());
    EXPECT_EQ(store->getList(QUuid::createUuid()), nullptr);
}

TEST_F(ListOperationsTest, UpdateListWritesOnlyWhatIsGiven)
{
    const QUuid id = addList(QStringLiteral("Work"));
    // Only the colour is set here. The name and icon checks below show that a field left out means
    // "leave as it is", not "clear".
    store->updateList(id, {.color = QStringLiteral("p3color2")});
    deliver();
    auto list = store->getList(id);
    EXPECT_EQ(list->color(), QStringLiteral("p3color2"));
    EXPECT_EQ(list->name(), QStringLiteral("Work"));
    EXPECT_EQ(list->icon(), QStringLiteral("tag"));

    store->updateList(
        id,
        {.name = QStringLiteral("Job"), .icon = QStringLiteral("star"), .isHideCompletedTasks = true, .showOverdueTasks = true});
    // The sort has its own call, apart from updateList. Both writes are made before the one
    // deliver(), so the checks below also show that neither overwrites the other.
    store->updateListSort(rawValue(SortType::priority), false, id);
    deliver();
    list = store->getList(id);
    EXPECT_EQ(list->name(), QStringLiteral("Job"));
    EXPECT_EQ(list->icon(), QStringLiteral("star"));
    EXPECT_TRUE(list->isHideCompletedTasks());
    EXPECT_TRUE(list->showOverdueTasks());
    // SortType::priority is stored as 4. The literal pins the stored number, so renumbering the
    // enum fails here.
    EXPECT_EQ(list->sort(), 4);
    EXPECT_FALSE(list->sortAscending());

    // A list that vanished meanwhile: the write is dropped quietly.
    takeLines();
    store->updateList(QUuid::createUuid(), {.name = QStringLiteral("x")});
    store->updateListSort(1, true, QUuid::createUuid());
    EXPECT_TRUE(takeLines().isEmpty());
}

TEST_F(ListOperationsTest, ReorderListsFollowsTheArrayOnOneInstant)
{
    const QUuid a = addList(QStringLiteral("A"));
    const QUuid b = addList(QStringLiteral("B"));
    const QUuid c = addList(QStringLiteral("C"));
    takeLines();
    // C, A, B is neither the creation order nor its reverse, so the names read back below can
    // match only if the order of this array was applied.
    store->reorderLists({store->getList(c), store->getList(a), store->getList(b)});
    // One update header for each of the three lists.
    EXPECT_EQ(takeHeaders(), QStringList(3, QStringLiteral("⚠️ update list:")));
    QStringList names;
    for (const auto &list : store->getLists())
        names << list->name().value_or(QString());
    EXPECT_EQ(names, (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(ListOperationsTest, RemovingAListRemovesItsTasksAndTheirReminders)
{
    const QUuid empty = addList(QStringLiteral("Empty"));
    const QUuid full = addList(QStringLiteral("Full"));
    // The two tasks differ on purpose: t1 has a reminder, t2 has a repeat rule and is given no
    // reminder. Both ids are expected in the removal below.
    const QUuid t1 = addTask({.reminder = local(2026, 6, 16, 9, 0), .listId = full});
    const QUuid t2 = addTask({.period = QStringLiteral("kRepeatCustom"), .rule = RepeatRuleModel{1, 1, std::nullopt},
                              .listId = full});
    // A task given no list serves as the control: it has to survive both removals.
    const QUuid inbox = addTask({});
    takeLines();

    const auto ctx = background();
    // Removing an id that no list has is a silent no-op.
    ctx->performAndWait([&] { store->removeList(ctx, QUuid::createUuid()); });
    EXPECT_TRUE(takeLines().isEmpty());

    ctx->performAndWait([&] { store->removeList(ctx, empty); });
    EXPECT_EQ(takeHeaders(), QStringList{QStringLiteral("❌ remove list:")});
    // An empty list has no task ids to report, so no removal is recorded, not even an empty one.
    EXPECT_TRUE(store->removals().empty());

    ctx->performAndWait([&] { store->removeList(ctx, full); });
    deliver();
    // The tasks of one list are reported together, as a single entry holding both ids.
    ASSERT_EQ(store->removals().size(), 1u);
    QList<QUuid> removed = store->removals()[0];
    // The order of ids within the entry is not part of the contract, so both sides are sorted
    // before they are compared.
    std::sort(removed.begin(), removed.end());
    QList<QUuid> expected{t1, t2};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    EXPECT_FALSE(readTask(t1) || readTask(t2)) << "no task is left in the Inbox with a reminder that will never fire";
    EXPECT_TRUE(readTask(inbox));
    // Both lists are gone by now. The rule count that follows shows that t2's repeat rule does not
    // outlive its task.
    EXPECT_EQ(count(QStringLiteral("List")), 0);
    EXPECT_EQ(count(QStringLiteral("RepeatRule")), 0);
}

TEST_F(ListOperationsTest, UndoneCountAndHomeCell)
{
    const QUuid id = addList(QStringLiteral("Errands"));
    // Three completed tasks make the total differ from the open count: 3 tasks, 0 undone.
    addTask({.listId = id, .isDone = true});
    addTask({.listId = id, .isDone = true});
    addTask({.listId = id, .isDone = true});
    auto list = store->getList(id);
    EXPECT_EQ(list->undoneTasksCount(), 0);
    EXPECT_FALSE(list->homeCellViewModel().tasksTitle) << "no count text for no open task";
    addTask({.listId = id});
    list = store->getList(id);
    EXPECT_EQ(list->undoneTasksCount(), 1);
    const HomeCellViewModel cell = list->homeCellViewModel();
    EXPECT_EQ(cell.title, QStringLiteral("Errands"));
    EXPECT_EQ(cell.color, QStringLiteral("p0color0"));
    EXPECT_EQ(cell.icon, QStringLiteral("tag"));
    ASSERT_TRUE(cell.tasksTitle);
    // Only the number and the space after it are checked; the wording that follows is left open.
    EXPECT_TRUE(cell.tasksTitle->startsWith(QStringLiteral("1 ")));
}

// --- List settings ---------------------------------------------------------------------------

class ListSettingsStoreTest : public StoreOperationsTest {
protected:
    // Creates one settings record whose creation date is the given instant, which works because
    // the clock is set to it first. Use a different instant for each record of the same type: the
    // date is how the new row is found again, so a repeated one would also strip the colour or
    // icon from the earlier row.
    void addSettings(ListSettingsType type, foundation::Date created, std::optional<QString> color,
                     std::optional<QString> icon)
    {
        setNow(created);
        const auto ctx = background();
        ctx->performAndWait([&] {
            // This call is given plain strings, so a missing colour or icon goes in as an empty
            // string and is turned into an absent value afterwards.
            store->createListSettings(ctx, color.value_or(QString()), icon.value_or(QString()), false, type, true,
                                      SortType::manual, true);
            // Records from elsewhere may lack a colour or an icon.
            auto rows = ctx->fetchAs<ListSettings>(CoreDataService::listSettingsRequest(type));
            for (const auto &row : rows)
                if (row->createdDate() == created) {
                    if (!color)
                        row->setColor(std::nullopt);
                    if (!icon)
                        row->setIcon(std::nullopt);
                }
            // Saved after the clearing, so that the absent values are written too.
            store->saveContext(ctx);
        });
        deliver();
    }
};

TEST_F(ListSettingsStoreTest, DuplicatesAreRemovedKeepingTheOldest)
{
    addSettings(ListSettingsType::today, local(2026, 6, 15, 10, 0), QStringLiteral("p1color0"), QStringLiteral("a"));
    addSettings(ListSettingsType::today, local(2026, 6, 15, 10, 5), QStringLiteral("p1color1"), QStringLiteral("b"));
    addSettings(ListSettingsType::today, local(2026, 6, 15, 10, 10), QStringLiteral("p1color2"), QStringLiteral("c"));
    // Same instant as the oldest "today" record: records are duplicates by type, not by date.
    addSettings(ListSettingsType::inbox, local(2026, 6, 15, 10, 0), QStringLiteral("p1color3"), QStringLiteral("inbox"));
    takeLines();

    // Reading is what triggers the clean-up: the getter returns the oldest record and deletes the
    // other two.
    auto kept = store->getListSettings(ListSettingsType::today);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->icon(), QStringLiteral("a"));
    // One warning with the count found, then one removal header for each of the two extra records.
    EXPECT_EQ(takeHeaders(), (QStringList{QStringLiteral("⚠️🆘 list settings type = today count = 3. Deleting redundant list settings"),
                                          QStringLiteral("❌ remove list settings:"),
                                          QStringLiteral("❌ remove list settings:")}));
    deliver();
    // One "today" record and the untouched "inbox" record are left.
    EXPECT_EQ(count(QStringLiteral("ListSettings")), 2);
    EXPECT_TRUE(store->getListSettings(ListSettingsType::today));
    EXPECT_TRUE(store->getListSettings(ListSettingsType::inbox));
    EXPECT_TRUE(takeLines().isEmpty()) << "one record each: nothing printed";
    // A type with no record gives null.
    EXPECT_FALSE(store->getListSettings(ListSettingsType::plain));
}

TEST_F(ListSettingsStoreTest, AnUnusableOldestRecordDoesNotWin)
{
    // The older record has no colour, so the complete one made five minutes later is expected to
    // win. Age decides only among usable records.
    addSettings(ListSettingsType::inbox, local(2026, 6, 15, 10, 0), std::nullopt, QStringLiteral("old"));
    addSettings(ListSettingsType::inbox, local(2026, 6, 15, 10, 5), QStringLiteral("p1color3"), QStringLiteral("inbox"));
    const auto kept = store->getListSettings(ListSettingsType::inbox);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->color(), QStringLiteral("p1color3"));
    EXPECT_EQ(kept->icon(), QStringLiteral("inbox"));
    deliver();
    // The incomplete record is deleted although it was the older one.
    EXPECT_EQ(count(QStringLiteral("ListSettings")), 1);

    // Updates reach the record in force.
    const auto ctx = background();
    // The update names a type, not a record, so it has to find the same row that the getter
    // returns.
    ctx->performAndWait([&] { store->updateListSettingsColor(ListSettingsType::inbox, ctx, QStringLiteral("p2color1")); });
    deliver();
    EXPECT_EQ(store->getListSettings(ListSettingsType::inbox)->color(), QStringLiteral("p2color1"));
}

TEST_F(ListSettingsStoreTest, WithNoUsableRecordTheOldestIsRepaired)
{
    // Neither record has both values. The oldest is kept, with its date of 10:00, takes the colour
    // p4color4 from the younger one, and gets the icon "bookmark", which neither record holds and
    // which is therefore a default.
    addSettings(ListSettingsType::today, local(2026, 6, 15, 10, 0), std::nullopt, std::nullopt);
    addSettings(ListSettingsType::today, local(2026, 6, 15, 10, 5), QStringLiteral("p4color4"), std::nullopt);
    const auto kept = store->getListSettings(ListSettingsType::today);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->createdDate(), local(2026, 6, 15, 10, 0));
    EXPECT_EQ(kept->color(), QStringLiteral("p4color4"));
    EXPECT_EQ(kept->icon(), QStringLiteral("bookmark"));
    deliver();
    EXPECT_EQ(count(QStringLiteral("ListSettings")), 1);
}

TEST_F(ListSettingsStoreTest, UpdatesWriteTheRecordOrNothing)
{
    const auto ctx = background();
    takeLines();
    // Updating settings that do not exist must not create them.
    ctx->performAndWait([&] { store->updateListSettingsSort(ListSettingsType::today, ctx, SortType::title, false); });
    EXPECT_TRUE(takeLines().isEmpty()) << "no record: nothing written";

    addSettings(ListSettingsType::today, local(2026, 6, 15, 10, 0), QStringLiteral("p1color3"), QStringLiteral("bookmark"));
    takeLines();
    ctx->performAndWait([&] {
        store->updateListSettingsIcon(ListSettingsType::today, ctx, QStringLiteral("sun"));
        store->updateListSettingsHideCompletedTasks(ListSettingsType::today, ctx, true);
        store->updateListSettingsShowOverdueTasks(ListSettingsType::today, ctx, false);
        store->updateListSettingsSort(ListSettingsType::today, ctx, SortType::title, false);
    });
    deliver();
    // Each of the four updates prints its own header, even though they run in one block.
    EXPECT_EQ(takeHeaders(), QStringList(4, QStringLiteral("⚠️ update list settings:")));
    const auto row = store->getListSettings(ListSettingsType::today);
    EXPECT_EQ(row->icon(), QStringLiteral("sun"));
    EXPECT_TRUE(row->isHideCompletedTasks());
    EXPECT_FALSE(row->showOverdueTasks());
    // SortType::title is stored as 3, and the "today" type below as 0. The literals pin the stored
    // numbers.
    EXPECT_EQ(row->sort(), 3);
    EXPECT_FALSE(row->sortAscending());
    EXPECT_EQ(row->listSettingsType(), 0);
}
