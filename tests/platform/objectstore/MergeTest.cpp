/*
 * Checks how a save in one context reaches objects that another context already holds. The tests
 * save a row in the background, fetch it into the view context, find the same row in the
 * background by its object ID and change or delete it there. The view takes in the result when the
 * main queue runs, not when the save returns. What it shows then depends on its own unsaved edits
 * and its merge policy, while a context without automatic merging waits for its next fetch.
 */
#include "StoreFixture.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/Predicate.h"

namespace objectstore::testing {
namespace {

class MergeTest : public StoreFixture {
protected:
    // Returns null when no row has the title, which the deletion test uses as its check. With
    // several matches it takes the first, in no set order.
    ObjectPtr viewItem(const QString &title)
    {
        FetchRequest r(QStringLiteral("Item"));
        r.predicate = Key(QStringLiteral("title")) == title;
        auto found = view()->fetch(r);
        return found.empty() ? nullptr : found.front();
    }
    // Objects belong to one context, so the ID is what crosses over. The lookup runs on the queue
    // of ctx, and edits to the result belong there too.
    ObjectPtr backgroundItem(const ContextPtr &ctx, const ObjectPtr &viewObject)
    {
        ObjectPtr o;
        ctx->performAndWait([&] { o = ctx->existingObject(viewObject->objectID()); });
        return o;
    }
};

TEST_F(MergeTest, BackgroundSaveReachesTheViewContextOnTheMainQueue)
{
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("a"), 1);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    deliver();
    auto a = viewItem(QStringLiteral("a"));
    ASSERT_TRUE(a);

    std::vector<ObjectsChange> heard;
    auto token = view()->addChangeObserver({QStringLiteral("Item")}, [&](const ObjectsChange &c) { heard.push_back(c); });
    auto b = backgroundItem(bg, a);
    bg->performAndWait([&] {
        b->setValue(QStringLiteral("rank"), qint64(5));
        ASSERT_TRUE(bg->save());
    });
    // Waits for the writer queue, so the old value seen next is not just a save still in progress:
    // what remains is the main queue's part.
    container->persistentStore()->writerQueue().sync([] {});
    EXPECT_EQ(a->value(QStringLiteral("rank")).toInt(), 1);  // not before the main queue runs
    EXPECT_TRUE(heard.empty());
    (*clock)->runPending();
    EXPECT_EQ(a->value(QStringLiteral("rank")).toInt(), 5);
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].updated.size(), 1u);
    // The same pointer as before: the merge updates the object the view already holds instead of
    // making a second one.
    EXPECT_EQ(heard[0].updated[0], a);
}

// Merging goes property by property. The background's flag is taken over, while title and rank
// keep the view's edits: rank is 1 at first, 99 in the store and 2 in the view, and ends as 2.
TEST_F(MergeTest, ViewEditAndBackgroundEditOfOneObjectBothSurviveMergeAndSave)
{
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("a"), 1);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    auto a = viewItem(QStringLiteral("a"));
    a->setValue(QStringLiteral("title"), QStringLiteral("edited in view"));
    a->setValue(QStringLiteral("rank"), qint64(2));

    auto b = backgroundItem(bg, a);
    bg->performAndWait([&] {
        b->setValue(QStringLiteral("flag"), true);
        b->setValue(QStringLiteral("rank"), qint64(99));  // the view's own edit of rank wins
        ASSERT_TRUE(bg->save());
    });
    deliver();
    EXPECT_TRUE(a->value(QStringLiteral("flag")).toBool());
    EXPECT_EQ(a->value(QStringLiteral("title")).toString(), QStringLiteral("edited in view"));
    EXPECT_EQ(a->value(QStringLiteral("rank")).toInt(), 2);
    ASSERT_TRUE(view()->save());
    deliver();

    // A new context has no objects loaded yet, so these values show what was stored.
    auto check = container->newBackgroundContext();
    auto c = backgroundItem(check, a);
    EXPECT_EQ(c->value(QStringLiteral("title")).toString(), QStringLiteral("edited in view"));
    EXPECT_TRUE(c->value(QStringLiteral("flag")).toBool());
    EXPECT_EQ(c->value(QStringLiteral("rank")).toInt(), 2);
}

TEST_F(MergeTest, StoreTrumpPolicyGivesTheStoredValueToEditedProperties)
{
    view()->setMergePolicy(MergePolicy::mergeByPropertyStoreTrump);
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("a"), 1);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    auto a = viewItem(QStringLiteral("a"));
    a->setValue(QStringLiteral("rank"), qint64(2));
    auto b = backgroundItem(bg, a);
    bg->performAndWait([&] {
        b->setValue(QStringLiteral("rank"), qint64(99));
        ASSERT_TRUE(bg->save());
    });
    deliver();
    EXPECT_EQ(a->value(QStringLiteral("rank")).toInt(), 99);
    // Rank was the view's one edit, and the stored 99 replaced it, so nothing is left to save.
    EXPECT_FALSE(view()->hasChanges());
}

TEST_F(MergeTest, DeletedObjectsLeaveTheViewContext)
{
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("a"), 1);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    auto a = viewItem(QStringLiteral("a"));
    a->setValue(QStringLiteral("rank"), qint64(3));  // an edit of an object deleted elsewhere is dropped
    auto b = backgroundItem(bg, a);
    bg->performAndWait([&] {
        bg->deleteObject(b);
        ASSERT_TRUE(bg->save());
    });
    deliver();
    // The held pointer stays usable and reports the deletion, while a fetch by title and a lookup
    // by ID both find nothing.
    EXPECT_TRUE(a->isDeleted());
    EXPECT_FALSE(view()->hasChanges());
    EXPECT_EQ(viewItem(QStringLiteral("a")), nullptr);
    EXPECT_EQ(view()->existingObject(a->objectID()), nullptr);
}

TEST_F(MergeTest, ContextsWithoutAutomaticMergingKeepTheirSnapshot)
{
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("a"), 1);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    auto reader = container->newBackgroundContext();
    auto r = backgroundItem(reader, viewItem(QStringLiteral("a")));
    auto b = backgroundItem(bg, r);
    bg->performAndWait([&] {
        b->setValue(QStringLiteral("rank"), qint64(7));
        ASSERT_TRUE(bg->save());
    });
    deliver();
    // The store holds 7 by now, but the object still shows the 1 it was loaded with.
    reader->performAndWait([&] { EXPECT_EQ(r->value(QStringLiteral("rank")).toInt(), 1); });
    // A fetch reads the file again.
    reader->performAndWait([&] {
        // The result is ignored on purpose: the fetch refreshes r, which this context already
        // holds.
        reader->fetch(FetchRequest(QStringLiteral("Item")));
        EXPECT_EQ(r->value(QStringLiteral("rank")).toInt(), 7);
    });
}

}  // namespace
}  // namespace objectstore::testing
