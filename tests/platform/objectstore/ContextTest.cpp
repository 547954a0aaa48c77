/*
 * Exercises object contexts over a real SQLite file: inserts, edits, deletes, fetches and saves,
 * and what one context sees of another's work. A typical test changes objects in a background
 * context inside performAndWait, saves, and then reads the result through another context, through
 * the view or with raw SQL. A fetch combines the stored rows with the unsaved changes of its own
 * context, while other contexts see only what was saved. Where a test must prove that something is
 * or is not in the file, it drops the container and opens it again, or reads the file on a
 * separate connection.
 */
#include "StoreFixture.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/Predicate.h"

#include <QFile>

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace objectstore::testing {
namespace {

using foundation::Date;

// Adds helpers for reading items back, either through a context or directly from the file.
class ContextTest : public StoreFixture {
protected:
    // Runs the fetch inside performAndWait, so a test can call it from its own thread for any
    // context. Without a predicate every item matches, and the default sort by rank gives the
    // expected lists a fixed order.
    std::vector<ObjectPtr> fetchItems(const ContextPtr &ctx, std::optional<Predicate> p = std::nullopt,
                                      std::vector<SortDescriptor> sorts = {{QStringLiteral("rank")}})
    {
        FetchRequest r(QStringLiteral("Item"));
        r.predicate = std::move(p);
        r.sortDescriptors = std::move(sorts);
        std::vector<ObjectPtr> out;
        ctx->performAndWait([&] { out = ctx->fetch(r); });
        return out;
    }
    QStringList titles(const std::vector<ObjectPtr> &objects)
    {
        // An item whose title is nil comes out as an empty string, which the sort test counts on.
        QStringList out;
        for (const auto &o : objects)
            out << o->value(QStringLiteral("title")).toString();
        return out;
    }
    // Reads a value straight from the file, bypassing every context.
    QString rawText(const QString &sql)
    {
        // A read-only connection of its own sees committed data only. The result is the first
        // column of the first row as text, so a count compares as "0"; without a row, or if the
        // statement does not compile, it is empty.
        sqlite3 *db = nullptr;
        sqlite3_open_v2(storePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        QString out;
        if (sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
};

TEST_F(ContextTest, EveryAttributeTypeSurvivesReopening)
{
    const QUuid id = QUuid::createUuid();
    // One microsecond short of a full second, so storing whole seconds or milliseconds would
    // change the value.
    const Date due = Date::fromMicrosecondsSince1970(1'781'510'399'999'999);  // sub-second kept
    auto bg = container->newBackgroundContext();
    bg->performAndWait([&] {
        auto o = bg->insertNewObject(QStringLiteral("Item"));
        o->setValue(QStringLiteral("itemId"), id);
        // The last character lies outside the basic plane: a surrogate pair in QString and four
        // bytes in UTF-8.
        o->setValue(QStringLiteral("title"), QStringLiteral("Éclair ✓ 𝄞"));
        o->setValue(QStringLiteral("due"), due);
        o->setValue(QStringLiteral("flag"), true);
        o->setValue(QStringLiteral("small"), qint16(7));
        // Too large for 32 bits, so a narrowing anywhere on the way to the file and back would
        // show.
        o->setValue(QStringLiteral("rank"), qint64(1) << 40);
        ASSERT_TRUE(bg->save());
    });
    deliver();
    // The old container goes before the new one opens, so the values below have to come from the
    // file and not from objects still in memory.
    container.reset();
    container = openContainer();

    auto items = fetchItems(view());
    ASSERT_EQ(items.size(), 1u);
    const auto &o = items.front();
    EXPECT_EQ(o->value(QStringLiteral("itemId")).toUuid(), id);
    EXPECT_EQ(o->value(QStringLiteral("title")).toString(), QStringLiteral("Éclair ✓ 𝄞"));
    EXPECT_EQ(o->value(QStringLiteral("due")).toDate(), due);
    EXPECT_TRUE(o->value(QStringLiteral("flag")).toBool());
    EXPECT_EQ(o->value(QStringLiteral("small")).toInt(), 7);
    EXPECT_EQ(o->value(QStringLiteral("rank")).toInt(), qint64(1) << 40);
    EXPECT_TRUE(o->value(QStringLiteral("folder")).isNil());
    // UUIDs are stored as upper-case text.
    EXPECT_EQ(rawText(QStringLiteral("SELECT itemId FROM Item")), id.toString(QUuid::WithoutBraces).toUpper());
}

TEST_F(ContextTest, UnsavedInsertStaysInItsContextAndNeverReachesTheFile)
{
    auto editor = container->newBackgroundContext();
    ObjectPtr temp = insertItem(editor, QStringLiteral("draft"), 1);
    EXPECT_TRUE(editor->hasChanges());
    // An object keeps a temporary ID until a save succeeds.
    EXPECT_TRUE(temp->objectID().isTemporary());

    // Found in its own context, by its own predicate, before any save.
    EXPECT_EQ(titles(fetchItems(editor, Key(QStringLiteral("title")) == QStringLiteral("draft"))),
              QStringList{QStringLiteral("draft")});
    // Nowhere else.
    EXPECT_TRUE(fetchItems(view()).empty());
    EXPECT_TRUE(fetchItems(container->newBackgroundContext()).empty());

    // Neither the unsaved object nor queued work may keep the context alive. Once both pointers
    // are dropped and deliver() has run, the weak pointer must have expired.
    std::weak_ptr<Context> weak = editor;
    editor.reset();
    temp.reset();
    deliver();
    EXPECT_TRUE(weak.expired());
    container.reset();
    container = openContainer();
    EXPECT_TRUE(fetchItems(view()).empty());
    EXPECT_EQ(rawText(QStringLiteral("SELECT COUNT(*) FROM Item")), QStringLiteral("0"));
}

TEST_F(ContextTest, SaveWritesOnlyChangedPropertiesSoEditsOfOtherPropertiesSurvive)
{
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("a"), 1);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    deliver();

    auto first = container->newBackgroundContext();
    auto second = container->newBackgroundContext();
    // Both contexts load the row before either one saves, so each holds its own copy with the
    // title "a".
    auto a = fetchItems(first).front();
    auto b = fetchItems(second).front();
    first->performAndWait([&] {
        a->setValue(QStringLiteral("title"), QStringLiteral("renamed"));
        ASSERT_TRUE(first->save());
    });
    second->performAndWait([&] {
        // This context still holds the old title; it changes only the rank.
        EXPECT_EQ(b->value(QStringLiteral("title")).toString(), QStringLiteral("a"));
        b->setValue(QStringLiteral("rank"), qint64(9));
        // Only the rank counts as changed. If the save wrote the whole row, the stale "a" in this
        // context would overwrite "renamed".
        EXPECT_EQ(b->changedValues().size(), 1u);
        ASSERT_TRUE(second->save());
    });
    // A new context holds neither of the two older copies, so it shows what the two saves left
    // together.
    auto fresh = fetchItems(container->newBackgroundContext()).front();
    EXPECT_EQ(fresh->value(QStringLiteral("title")).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(fresh->value(QStringLiteral("rank")).toInt(), 9);
}

TEST_F(ContextTest, FailedSaveKeepsChangesAndReportsWhy)
{
    auto bg = container->newBackgroundContext();
    bg->performAndWait([&] {
        auto o = bg->insertNewObject(QStringLiteral("Item"));  // required itemId missing
        o->setValue(QStringLiteral("title"), QStringLiteral("x"));
        Error e;
        // Validation stops this save, and the error names the missing key. The object stays
        // pending, so it can be completed and saved again.
        EXPECT_FALSE(bg->save(&e));
        EXPECT_EQ(e.code, ErrorCode::validationMissingValue);
        EXPECT_EQ(e.userInfo.value(QStringLiteral("key")).toString(), QStringLiteral("itemId"));
        EXPECT_FALSE(e.description.isEmpty());
        EXPECT_TRUE(bg->hasChanges());

        o->setValue(QStringLiteral("itemId"), QUuid::createUuid());
        Error injected;
        injected.code = ErrorCode::injected;
        injected.description = QStringLiteral("disk full");
        injected.userInfo.insert(QStringLiteral("reason"), QStringLiteral("test"));
        // The item is valid by now, so this failure comes from the store and not from validation.
        // It must leave the context just as retryable.
        container->persistentStore()->failNextSave(injected);
        EXPECT_FALSE(bg->save(&e));
        EXPECT_EQ(e.description, QStringLiteral("disk full"));
        EXPECT_EQ(e.userInfoDescription(), QStringLiteral("{reason = test}"));
        EXPECT_TRUE(bg->hasChanges());
        EXPECT_TRUE(o->objectID().isTemporary());

        // Nothing was edited since the failure: the changes that were kept are enough for the
        // retry.
        EXPECT_TRUE(bg->save(&e));  // the seam fires once
        EXPECT_FALSE(bg->hasChanges());
        EXPECT_FALSE(o->objectID().isTemporary());
    });
    // Exactly one row: the two failed attempts left nothing behind, and the retry did not insert
    // the item twice.
    EXPECT_EQ(fetchItems(view()).size(), 1u);
}

// Saving with nothing changed succeeds as a save would, yet writes no transaction and tells no
// observer: the program may save on every move to the background without touching the file.
TEST_F(ContextTest, ASaveWithNothingChangedSucceedsAndWritesNothing)
{
    auto writer = container->newBackgroundContext();
    insertItem(writer, QStringLiteral("kept"), 1);
    writer->performAndWait([&] { ASSERT_TRUE(writer->save()); });
    deliver();
    ASSERT_EQ(fetchItems(view()).size(), 1u);

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &other), SQLITE_OK);
    const auto dataVersion = [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(other, "PRAGMA data_version", -1, &st, nullptr);
        const std::int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    };
    const std::int64_t version = dataVersion();
    const QString history = rawText(QStringLiteral("SELECT count(*) FROM \"_history\""));
    // Counted only from here on, after the setup's own save was delivered, so that save cannot be
    // mistaken for a notice from the empty ones.
    int notices = 0;
    const auto token = view()->addChangeObserver({QStringLiteral("Item")}, [&](const ObjectsChange &) { ++notices; });

    ASSERT_FALSE(view()->hasChanges());
    Error error;
    EXPECT_TRUE(view()->save(&error));
    // A new background context has nothing pending either, so both kinds of context are covered.
    auto bg = container->newBackgroundContext();
    bg->performAndWait([&] { EXPECT_TRUE(bg->save(&error)); });
    deliver();

    EXPECT_EQ(dataVersion(), version) << "no transaction reached the file";
    EXPECT_EQ(rawText(QStringLiteral("SELECT count(*) FROM \"_history\"")), history);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(titles(fetchItems(view())), QStringList{QStringLiteral("kept")});
    sqlite3_close(other);
}

TEST_F(ContextTest, DeleteRulesCascadeAndNullifyAlsoForRowsTheContextNeverSaw)
{
    auto bg = container->newBackgroundContext();
    ObjectPtr folder;
    bg->performAndWait([&] {
        folder = bg->insertNewObject(QStringLiteral("Folder"));
        for (int i = 0; i < 3; ++i) {
            auto item = insertItem(bg, QStringLiteral("i%1").arg(i), i);
            folder->addObject(QStringLiteral("items"), item);
            auto note = bg->insertNewObject(QStringLiteral("Note"));
            note->setObject(QStringLiteral("item"), item);  // set from the end without the key
        }
        ASSERT_TRUE(bg->save());
        EXPECT_EQ(folder->objects(QStringLiteral("items")).size(), 3u);
    });
    bg->performAndWait([&] {
        bg->deleteObject(folder);
        // The cascade runs at once, in memory, before any save: one folder, three items and three
        // notes make seven.
        EXPECT_EQ(bg->deletedObjects().size(), 1u + 3u + 3u);  // folder, items, their notes
    });
    // Before that deletion is saved, another context files a fourth item under the folder.
    auto other = container->newBackgroundContext();
    // The folder was saved, so its ID is permanent and another context can look it up. For this
    // context the folder still exists, as its deletion is pending elsewhere.
    other->performAndWait([&] {
        auto f = other->existingObject(folder->objectID());
        ASSERT_TRUE(f);
        auto item = insertItem(other, QStringLiteral("late"), 9);
        item->setObject(QStringLiteral("folder"), f);
        ASSERT_TRUE(other->save());
    });
    // This context never loaded the "late" item, so its list of deleted objects cannot cover it.
    // The save has to apply the cascade to the rows in the file as well, or the item would outlive
    // its folder.
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    auto check = container->newBackgroundContext();
    EXPECT_TRUE(fetchItems(check).empty());
    check->performAndWait([&] { EXPECT_TRUE(check->fetch(FetchRequest(QStringLiteral("Note"))).empty()); });

    // Deleting a note (nullify) leaves its item without one.
    auto item = insertItem(check, QStringLiteral("keep"), 1);
    check->performAndWait([&] {
        auto note = check->insertNewObject(QStringLiteral("Note"));
        item->setObject(QStringLiteral("note"), note);
        ASSERT_TRUE(check->save());
        check->deleteObject(note);
        // The link is cleared as soon as the note is deleted, not only when the deletion is saved.
        EXPECT_TRUE(item->value(QStringLiteral("note")).isNil());
        ASSERT_TRUE(check->save());
    });
    EXPECT_EQ(titles(fetchItems(container->newBackgroundContext())), QStringList{QStringLiteral("keep")});
}

TEST_F(ContextTest, OneToOneAssignmentTakesTheTargetFromItsPreviousOwner)
{
    auto bg = container->newBackgroundContext();
    bg->performAndWait([&] {
        auto a = insertItem(bg, QStringLiteral("a"), 1);
        auto b = insertItem(bg, QStringLiteral("b"), 2);
        auto note = bg->insertNewObject(QStringLiteral("Note"));
        a->setObject(QStringLiteral("note"), note);
        ASSERT_TRUE(bg->save());
        // A note belongs to one item at a time, so giving it to b must also clear a's side, and
        // the note's own inverse must point to b, before anything is saved.
        b->setObject(QStringLiteral("note"), note);
        EXPECT_EQ(a->object(QStringLiteral("note")), nullptr);
        EXPECT_EQ(note->object(QStringLiteral("item")), b);
        ASSERT_TRUE(bg->save());
        // Asked again because the save must not bring back the earlier link to a.
        EXPECT_EQ(note->object(QStringLiteral("item")), b);
    });
}

TEST_F(ContextTest, PendingChangesCountInTheirOwnContextsFetches)
{
    auto bg = container->newBackgroundContext();
    // Gives t0 to t3 with ranks 0 to 3, of which t0 and t2 are flagged.
    for (int i = 0; i < 4; ++i)
        insertItem(bg, QStringLiteral("t%1").arg(i), i, i % 2 == 0);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });

    auto ctx = container->newBackgroundContext();
    auto flagged = Key(QStringLiteral("flag")) == true;
    EXPECT_EQ(titles(fetchItems(ctx, flagged)), (QStringList{QStringLiteral("t0"), QStringLiteral("t2")}));
    auto all = fetchItems(ctx);
    ctx->performAndWait([&] {
        all[0]->setValue(QStringLiteral("flag"), false);            // leaves
        all[1]->setValue(QStringLiteral("flag"), true);             // joins
        all[3]->setValue(QStringLiteral("rank"), qint64(-1));       // moves to the front
        ctx->deleteObject(all[2]);
    });
    insertItem(ctx, QStringLiteral("new"), 10, true);
    // The predicate is tested against the pending values: t0 no longer matches, t1 now does, t2 is
    // deleted, and the unsaved item joins with rank 10.
    EXPECT_EQ(titles(fetchItems(ctx, flagged)), (QStringList{QStringLiteral("t1"), QStringLiteral("new")}));
    // Sorting uses pending values too: the ranks are now -1, 0, 1 and 10.
    EXPECT_EQ(titles(fetchItems(ctx)), (QStringList{QStringLiteral("t3"), QStringLiteral("t0"), QStringLiteral("t1"),
                                                     QStringLiteral("new")}));
    FetchRequest limited(QStringLiteral("Item"));
    limited.sortDescriptors = {{QStringLiteral("rank")}};
    limited.fetchLimit = 2;
    ctx->performAndWait([&] {
        // The limit has to apply after the pending changes are merged in. Taking the first two
        // stored rows would give t0 and t1 and miss t3, whose new rank exists only in this
        // context.
        EXPECT_EQ(titles(ctx->fetch(limited)), (QStringList{QStringLiteral("t3"), QStringLiteral("t0")}));
        // Four stored rows, less the deleted one, plus the new one.
        EXPECT_EQ(ctx->count(FetchRequest(QStringLiteral("Item"))), 4);
    });
    // The file still holds the old state.
    auto other = container->newBackgroundContext();
    EXPECT_EQ(titles(fetchItems(other, flagged)), (QStringList{QStringLiteral("t0"), QStringLiteral("t2")}));
    // Also four, but a different four: t2 is still there and the new item is not.
    other->performAndWait([&] { EXPECT_EQ(other->count(FetchRequest(QStringLiteral("Item"))), 4); });
    // Rollback drops edits, the deletion and the insert alike, so the flagged items are again
    // those in the file.
    ctx->performAndWait([&] { ctx->rollback(); });
    EXPECT_EQ(titles(fetchItems(ctx, flagged)), (QStringList{QStringLiteral("t0"), QStringLiteral("t2")}));
}

TEST_F(ContextTest, SortsPutNilFirstAscendingAndLastDescendingAndCollateByLocale)
{
    auto bg = container->newBackgroundContext();
    const QStringList names{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("é"), QStringLiteral("a"),
                            QStringLiteral("C")};
    for (int i = 0; i < names.size(); ++i)
        insertItem(bg, names[i], i);
    auto none = insertItem(bg, QString(), 9);
    bg->performAndWait([&] {
        // Replaces the empty title with nil, as the test is about a missing value and not an empty
        // text.
        none->setValue(QStringLiteral("title"), Value());
        ASSERT_TRUE(bg->save());
    });
    auto ctx = container->newBackgroundContext();
    auto sorted = [&](bool asc, Comparator c) {
        return titles(fetchItems(ctx, std::nullopt, {SortDescriptor(QStringLiteral("title"), asc, c)}));
    };
    // Plain comparison follows character codes, so the capitals A and C come before a and b, and é
    // comes last.
    EXPECT_EQ(sorted(true, Comparator::compare),
              (QStringList{QString(), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("b"),
                           QStringLiteral("é")}));
    // The exact reverse, with nil now at the end.
    EXPECT_EQ(sorted(false, Comparator::compare),
              (QStringList{QStringLiteral("é"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("C"),
                           QStringLiteral("A"), QString()}));
    // Case-insensitive collation: "A" and "a" tie and keep store order (A was inserted first).
    EXPECT_EQ(sorted(true, Comparator::localizedCaseInsensitive),
              (QStringList{QString(), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C"),
                           QStringLiteral("é")}));
}

TEST_F(ContextTest, PrivateBlocksRunInSubmissionOrderAndNestedWaitsRunInline)
{
    std::vector<int> order;
    std::mutex m;
    std::vector<ContextPtr> contexts;
    // All made before the first block runs: a block on the writer queue reads contexts[0] while
    // this thread would otherwise still be growing the vector.
    for (int i = 0; i < 20; ++i)
        contexts.push_back(container->newBackgroundContext());
    for (int i = 0; i < 20; ++i) {
        // The block holds its own copy of the pointer, so the context lives until the block has
        // run.
        auto ctx = contexts[i];
        ctx->perform([&, i, ctx] {
            // A wait on another private context from inside the writer queue does not deadlock.
            contexts[0]->performAndWait([&] {
                std::lock_guard<std::mutex> lock(m);
                order.push_back(i);
            });
        });
    }
    // Submitted after the twenty blocks, so its 100 must come last, although it runs in a context
    // of its own.
    container->performBackgroundTask([&](const ContextPtr &ctx) {
        EXPECT_EQ(ctx->concurrencyType(), ConcurrencyType::privateQueue);
        std::lock_guard<std::mutex> lock(m);
        order.push_back(100);
    });
    // The list is read below without the lock, so every block must have finished by the time this
    // returns.
    deliver();
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(i);
    expected.push_back(100);
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace objectstore::testing
