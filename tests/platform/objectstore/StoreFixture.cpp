/*
 * Builds the schema and the store that the object store tests run against. One model is shared by
 * the whole process, while each test gets its own temporary directory, virtual clock and
 * container. Edits are made in background contexts, and a merge reaches the view context only when
 * the writer queue has drained and the clock has run what is pending, so tests call deliver()
 * before they look at the results.
 */
#include "StoreFixture.h"

#include "platform/dispatch/SerialQueue.h"

namespace objectstore::testing {

std::shared_ptr<const Model> testModel()
{
    static const std::shared_ptr<const Model> model = [] {
        auto m = std::make_shared<Model>(QStringLiteral("Test"));
        // Tests name the index and the tally in raw SQL, as Item__pk_rank_flag_folder and
        // _tally_Item_folder_flag, so renaming or reordering these columns breaks them.
        m->entity(QStringLiteral("Item"))
            .attribute(QStringLiteral("itemId"), AttributeType::uuid, false)
            .attribute(QStringLiteral("title"), AttributeType::string)
            .attribute(QStringLiteral("due"), AttributeType::date)
            .attribute(QStringLiteral("flag"), AttributeType::boolean, false, false)
            .attribute(QStringLiteral("small"), AttributeType::int16, false, 0)
            .attribute(QStringLiteral("rank"), AttributeType::int64, false, 0)
            .toOne(QStringLiteral("folder"), QStringLiteral("Folder"), QStringLiteral("items"), DeleteRule::nullify)
            .toOne(QStringLiteral("note"), QStringLiteral("Note"), QStringLiteral("item"), DeleteRule::cascade)
            .foldedCopy(QStringLiteral("title"))
            .index({QStringLiteral("due")})
            .rowKeyIndex({QStringLiteral("rank"), QStringLiteral("flag"), QStringLiteral("folder")})
            .tally({QStringLiteral("folder"), QStringLiteral("flag")})
            .derived(QStringLiteral("titleLength"), [](const Object &o) {
                const Value t = o.value(QStringLiteral("title"));
                // A nil title gives a nil length, not 0. The size counts UTF-16 units, so a
                // character outside the basic plane adds 2.
                return t.isNil() ? Value() : Value(qint64(t.toString().size()));
            });
        m->entity(QStringLiteral("Folder"))
            .attribute(QStringLiteral("name"), AttributeType::string)
            .attribute(QStringLiteral("order"), AttributeType::int64, false, 0)
            .foldedCopy(QStringLiteral("name"))
            .toMany(QStringLiteral("items"), QStringLiteral("Item"), QStringLiteral("folder"), DeleteRule::cascade);
        m->entity(QStringLiteral("Note"))
            .attribute(QStringLiteral("text"), AttributeType::string)
            .toOne(QStringLiteral("item"), QStringLiteral("Item"), QStringLiteral("note"), DeleteRule::nullify);
        m->finish();
        return std::shared_ptr<const Model>(m);
    }();
    return model;
}

void StoreFixture::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    clock = std::make_unique<dispatch::ScopedVirtualClock>();
    container = openContainer();
}

void StoreFixture::TearDown()
{
    // Pending work runs while the container and clock still exist; the directory goes last, with
    // the fixture itself.
    deliver();
    container.reset();
    clock.reset();
}

std::shared_ptr<PersistentContainer> StoreFixture::openContainer(bool history)
{
    auto c = std::make_shared<PersistentContainer>(QStringLiteral("Test"), testModel());
    StoreDescription d(storePath());
    d.historyTracking = history;
    d.remoteChangeNotifications = history;
    c->setPersistentStoreDescriptions({d});
    // Read right after the load call, so the handler has to have run by then; otherwise the result
    // is null.
    bool loaded = false;
    c->loadPersistentStores([&](const StoreDescription &, const std::optional<Error> &e) {
        EXPECT_FALSE(e.has_value()) << (e ? e->description.toStdString() : std::string());
        loaded = !e;
    });
    if (!loaded)
        return nullptr;
    c->viewContext()->setAutomaticallyMergesChangesFromParent(true);
    return c;
}

void StoreFixture::deliver()
{
    // A test may have reset the container already. The empty job returns once the jobs queued
    // before it are done, so whatever they posted is pending when the clock runs.
    if (container && container->persistentStore())
        container->persistentStore()->writerQueue().sync([] {});
    if (clock)
        (*clock)->runPending();
}

void StoreFixture::inBackground(const std::function<void(const ContextPtr &)> &edit)
{
    auto bg = container->newBackgroundContext();
    bg->performAndWait([&] {
        edit(bg);
        // A failed assertion leaves only this lambda, so deliver() still runs.
        ASSERT_TRUE(bg->save());
    });
    deliver();
}

ObjectPtr StoreFixture::insertItem(const ContextPtr &ctx, const QString &title, qint64 rank, bool flag)
{
    ObjectPtr item;
    // Nests inside the performAndWait of inBackground() when called from its edit. Nothing is
    // saved here: that is left to the caller.
    ctx->performAndWait([&] {
        item = ctx->insertNewObject(QStringLiteral("Item"));
        item->setValue(QStringLiteral("itemId"), QUuid::createUuid());
        item->setValue(QStringLiteral("title"), title);
        item->setValue(QStringLiteral("rank"), rank);
        item->setValue(QStringLiteral("flag"), flag);
    });
    return item;
}

}  // namespace objectstore::testing
