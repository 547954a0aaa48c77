// The folded copies search compares against: kept current on every write, added to a file made
// before they existed, and kept by a salvage.
#include "StoreFixture.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/TextFolding.h"

#include <QStringList>

#include <sqlite3.h>

namespace objectstore::testing {
namespace {

// Uses the container, directory and helpers of the fixture. Some tests close that container first,
// so that the file can be opened with another model or changed from outside.
class FoldedCopyTest : public StoreFixture {
protected:
    // Titles matching "contains[cd]" with `needle`, read in SQL on a fresh context.
    QStringList titlesHolding(const std::shared_ptr<PersistentContainer> &c, const QString &needle)
    {
        // Titles are copied out as plain strings inside the block, so no object of the context is
        // used after its queue has finished. They come back in ascending order of the stored
        // title, which the expected lists below rely on.
        QStringList out;
        auto ctx = c->newBackgroundContext();
        ctx->performAndWait([&] {
            FetchRequest r(QStringLiteral("Item"));
            r.predicate = Key(QStringLiteral("title")).contains(needle);
            r.sortDescriptors = {SortDescriptor(QStringLiteral("title"), true)};
            for (const auto &o : ctx->fetch(r))
                out << o->value(QStringLiteral("title")).toString();
        });
        return out;
    }
};

// One row goes through insert, change and clearing, with a search after each save. A copy written
// on insert alone would pass the first searches and fail the later ones.
TEST_F(FoldedCopyTest, EveryWriteKeepsTheCopyCurrent)
{
    auto bg = container->newBackgroundContext();
    ObjectPtr item = insertItem(bg, QStringLiteral("Crème brûlée"), 1);
    insertItem(bg, QStringLiteral("STRASSE"), 2);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    // Case and marks are both ignored, so CREME finds "Crème". In the next check ß folds to two
    // letters: "straße" becomes "strasse" and finds "STRASSE".
    EXPECT_EQ(titlesHolding(container, QStringLiteral("CREME")), QStringList{QStringLiteral("Crème brûlée")});
    EXPECT_EQ(titlesHolding(container, QStringLiteral("straße")), QStringList{QStringLiteral("STRASSE")});

    bg->performAndWait([&] {
        item->setValue(QStringLiteral("title"), QStringLiteral("Green tea"));
        ASSERT_TRUE(bg->save());
    });
    EXPECT_TRUE(titlesHolding(container, QStringLiteral("creme")).isEmpty()) << "the old text is gone from the copy";
    EXPECT_EQ(titlesHolding(container, QStringLiteral("TEA")), QStringList{QStringLiteral("Green tea")});

    // A missing title has to clear the copy too. If "green tea" stayed behind there, the search
    // for "tea" would still return the row.
    bg->performAndWait([&] {
        item->setValue(QStringLiteral("title"), Value());
        ASSERT_TRUE(bg->save());
    });
    EXPECT_TRUE(titlesHolding(container, QStringLiteral("tea")).isEmpty());
    // A needle of marks alone folds to nothing and matches nothing, in either path.
    EXPECT_TRUE(titlesHolding(container, QStringLiteral("\u0301")).isEmpty());
}

// Built on the first call and shared afterwards as a const model. Both sides of a relationship
// name each other as inverse, for example folder on Item and items on Folder, so a renamed
// relationship has to be changed in two places.
std::shared_ptr<const Model> modelWithoutCopies()
{
    // The test model's shape before the copies were kept.
    static const std::shared_ptr<const Model> model = [] {
        auto m = std::make_shared<Model>(QStringLiteral("Test"));
        m->entity(QStringLiteral("Item"))
            .attribute(QStringLiteral("itemId"), AttributeType::uuid, false)
            .attribute(QStringLiteral("title"), AttributeType::string)
            .attribute(QStringLiteral("due"), AttributeType::date)
            .attribute(QStringLiteral("flag"), AttributeType::boolean, false, false)
            .attribute(QStringLiteral("small"), AttributeType::int16, false, 0)
            .attribute(QStringLiteral("rank"), AttributeType::int64, false, 0)
            .toOne(QStringLiteral("folder"), QStringLiteral("Folder"), QStringLiteral("items"), DeleteRule::nullify)
            .toOne(QStringLiteral("note"), QStringLiteral("Note"), QStringLiteral("item"), DeleteRule::cascade)
            .index({QStringLiteral("due")});
        m->entity(QStringLiteral("Folder"))
            .attribute(QStringLiteral("name"), AttributeType::string)
            .attribute(QStringLiteral("order"), AttributeType::int64, false, 0)
            .toMany(QStringLiteral("items"), QStringLiteral("Item"), QStringLiteral("folder"), DeleteRule::cascade);
        m->entity(QStringLiteral("Note"))
            .attribute(QStringLiteral("text"), AttributeType::string)
            .toOne(QStringLiteral("item"), QStringLiteral("Item"), QStringLiteral("note"), DeleteRule::nullify);
        m->finish();
        return std::shared_ptr<const Model>(m);
    }();
    return model;
}

QStringList columnsOf(const QString &path, const char *table)
{
    QStringList out;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, (QByteArray("PRAGMA table_info(") + table + ")").constData(), -1, &st, nullptr);
    // In a table_info row, column 0 is the position and column 1 the name.
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // an unfinalized statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

TEST_F(FoldedCopyTest, AFileMadeBeforeTheCopiesGainsThemOnOpening)
{
    container.reset();
    const QString path = dir->filePath(QStringLiteral("Old.sqlite"));
    {
        // The inner scope lets go of the old store and its context before the file is inspected
        // and opened again with the current model.
        Error error;
        auto old = PersistentStore::open(modelWithoutCopies(), StoreDescription(path), &error);
        ASSERT_TRUE(old) << error.description.toStdString();
        auto ctx = Context::create(old, ConcurrencyType::privateQueue);
        ctx->performAndWait([&] {
            for (const char *title : {"Café au lait", "Tea", "CAFE NOIR"}) {
                auto o = ctx->insertNewObject(QStringLiteral("Item"));
                o->setValue(QStringLiteral("itemId"), QUuid::createUuid());
                o->setValue(QStringLiteral("title"), QString::fromUtf8(title));
            }
            ASSERT_TRUE(ctx->save());
        });
    }
    // Confirms the starting point: without this, the check after reopening could pass on a file
    // that had the column from the start.
    ASSERT_FALSE(columnsOf(path, "Item").contains(QStringLiteral("_folded_title")));

    auto reopened = std::make_shared<PersistentContainer>(QStringLiteral("Test"), testModel());
    reopened->setPersistentStoreDescriptions({StoreDescription(path)});
    // Stays false unless the callback runs without an error. It is tested right after the call, so
    // the test also depends on the callback having run by then.
    bool loaded = false;
    reopened->loadPersistentStores([&](const StoreDescription &, const std::optional<Error> &e) { loaded = !e; });
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(columnsOf(path, "Item").contains(QStringLiteral("_folded_title")));
    // The rows were written before the column existed, so a match proves that opening filled it
    // for them. "CAFE NOIR" comes first because the sort uses the stored title, where "A" precedes
    // "a"; sorted by folded text, "cafe au lait" would lead.
    EXPECT_EQ(titlesHolding(reopened, QStringLiteral("cafe")),
              (QStringList{QStringLiteral("CAFE NOIR"), QStringLiteral("Café au lait")}));
    // The empty task returns after the work queued ahead of it on the writer queue, so none of
    // that is still running when the test ends.
    reopened->persistentStore()->writerQueue().sync([] {});
}

// The rows are carried into a new file, and the search there must work without the title being
// written again.
TEST_F(FoldedCopyTest, ASalvagedStoreStillFindsItsRows)
{
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("Über den Wolken"), 1);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    deliver();
    container.reset();
    const QString copy = dir->filePath(QStringLiteral("Salvaged.sqlite"));
    Error error;
    // One item was saved, so the count must be 1. An empty optional compares unequal to it, so a
    // failed salvage stops the test here.
    ASSERT_EQ(PersistentStore::salvage(testModel(), storePath(), copy, &error), std::optional<std::int64_t>(1));
    auto salvaged = std::make_shared<PersistentContainer>(QStringLiteral("Test"), testModel());
    salvaged->setPersistentStoreDescriptions({StoreDescription(copy)});
    salvaged->loadPersistentStores([](const StoreDescription &, const std::optional<Error> &) {});
    EXPECT_EQ(titlesHolding(salvaged, QStringLiteral("uber")), QStringList{QStringLiteral("Über den Wolken")});
    salvaged->persistentStore()->writerQueue().sync([] {});
}

// Three characters or more are looked up in the trigram index, fewer are scanned for: both
// find what the in-memory comparison finds, for text that looks like query syntax too.
TEST_F(FoldedCopyTest, EveryNeedleLengthFindsWhatTheInMemoryComparisonFinds)
{
    // The list mixes accents, ß, quotes, operator words, an asterisk and text without spaces. "ca"
    // is itself shorter than three characters, so a short needle has to find it too.
    const QStringList titles{QStringLiteral("Café au lait"), QStringLiteral("CAFE NOIR"), QStringLiteral("say \"hi\" OR bye"),
                             QStringLiteral("a*b NEAR c"), QStringLiteral("Straße"), QStringLiteral("日本語のメモ"),
                             QStringLiteral("ca")};
    auto bg = container->newBackgroundContext();
    for (int i = 0; i < titles.size(); ++i)
        insertItem(bg, titles[i], i);
    // Its title is cleared before the first save, leaving a row without text in the table. It is
    // not in the titles list, so a search that returned it would fail the comparison.
    ObjectPtr untitled = insertItem(bg, QStringLiteral("x"), 99);
    bg->performAndWait([&] {
        untitled->setValue(QStringLiteral("title"), Value());
        ASSERT_TRUE(bg->save());
    });
    // "本語" and "メモ" are two characters but six bytes in UTF-8, so they show whether length is
    // counted in characters. "cafe noir au" must find nothing: its words occur in the titles, but
    // not as one run of text.
    const char *needles[] = {"c", "CA", "caf", "afe", "e n", "\"hi\"", "\"", "hi\" or", "OR", "a*b", "NEAR c",
                             "strasse", "ss", "日本語", "本語", "メモ", "lait!", "cafe noir au"};
    for (const char *n : needles) {
        const QString needle = QString::fromUtf8(n);
        QStringList expected;
        // The expected list comes from the in-memory comparison, not from a written table. For
        // "CA" it gives "Café au lait", "CAFE NOIR" and "ca".
        for (const auto &t : titles)
            if (TextFolding::contains(t, needle, Predicate::caseInsensitive | Predicate::diacriticInsensitive))
                expected << t;
        // Matches were gathered in the order of the titles list, while the fetch returns them
        // sorted.
        expected.sort();
        EXPECT_EQ(titlesHolding(container, needle), expected) << n;
    }
}

// A file whose copies were kept before the trigram index existed gains the index, filled with
// its rows, when it is opened.
TEST_F(FoldedCopyTest, AFileWithCopiesButNoTrigramIndexGainsItOnOpening)
{
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("Crème brûlée"), 1);
    insertItem(bg, QStringLiteral("Green tea"), 2);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    deliver();
    // Released before the file is altered through a separate SQLite connection.
    container.reset();
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(storePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Dropping a table in SQLite removes just the triggers attached to that table, so the
        // three triggers are dropped by name as well. The version row is overwritten too, so the
        // file is marked differently when it is reopened.
        for (const char *sql : {"DROP TRIGGER \"_trigrams_Item_title_insert\"", "DROP TRIGGER \"_trigrams_Item_title_update\"",
                                "DROP TRIGGER \"_trigrams_Item_title_delete\"", "DROP TABLE \"_trigrams_Item_title\"",
                                "UPDATE \"_meta\" SET \"value\" = 'older' WHERE \"key\" = 'version'"})
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
    container = openContainer();
    // The needle has five characters and so goes to the index, and this row was saved before the
    // index was dropped. Finding it shows that the new index was filled from existing rows.
    EXPECT_EQ(titlesHolding(container, QStringLiteral("CREME")), QStringList{QStringLiteral("Crème brûlée")});
    // And it follows the writes from then on.
    auto next = container->newBackgroundContext();
    insertItem(next, QStringLiteral("Iced tea"), 3);
    next->performAndWait([&] { ASSERT_TRUE(next->save()); });
    // "TEA" is just long enough for the index. "Green tea" comes from the filling on opening and
    // "Iced tea" from the later write, so both ways into the index are checked together.
    EXPECT_EQ(titlesHolding(container, QStringLiteral("TEA")), (QStringList{QStringLiteral("Green tea"), QStringLiteral("Iced tea")}));
}

}  // namespace
}  // namespace objectstore::testing
