// The row-key index: a keyed read of the rows a trigram match found takes them from it when it
// covers every column the read names, gives the rows the table gives, and a file made before it
// gains it on opening (or, where it has not, is read without it).
#include "StoreFixture.h"

#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/SqlQuery.h"

#include <QStringList>

#include <sqlite3.h>

namespace objectstore::testing {
namespace {

// Must match the name in the DROP INDEX statements below, which spell it out again.
const char *const rowKeyIndex = "Item__pk_rank_flag_folder";

// The six items get ranks 10 down to 5. Those at even positions are flagged, and those at
// positions not divisible by three are put in the folder. For example, "CAFE NOIR" at position 2
// has rank 8, is flagged and is in Kitchen.
class RowKeyIndexTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        inBackground([&](const ContextPtr &bg) {
            auto folder = bg->insertNewObject(QStringLiteral("Folder"));
            folder->setValue(QStringLiteral("name"), QStringLiteral("Kitchen"));
            int rank = 0;
            for (const char *title : {"Café au lait", "Tea", "CAFE NOIR", "Cafeteria", "Water", "Decaf"}) {
                auto item = insertItem(bg, QString::fromUtf8(title), 10 - rank, rank % 2 == 0);
                // The increment sits in the condition so that it happens for each item, with or
                // without a folder, and only after the rank and flag above have used the old
                // value.
                if (rank++ % 3 != 0)
                    item->setObject(QStringLiteral("folder"), folder);
            }
        });
    }

    // The titles and folder names of a keyed read of the items holding `needle`, by rank.
    QStringList keyedTitles(const std::shared_ptr<PersistentContainer> &c, const QString &needle)
    {
        QStringList out;
        auto ctx = c->newBackgroundContext();
        // The work is in a lambda that returns nothing because ASSERT macros need a void function.
        // The list is filled by reference and returned outside it.
        ctx->performAndWait([&] {
            FetchRequest r(QStringLiteral("Item"));
            r.predicate = Key(QStringLiteral("title")).contains(needle) && Key(QStringLiteral("flag")) == true;
            r.sortDescriptors = {SortDescriptor(QStringLiteral("rank"), true)};
            bool needsMemory = false;
            const auto keyed = ctx->fetchKeyed(r, {{QStringLiteral("folder"), QStringLiteral("name")}}, &needsMemory);
            ASSERT_TRUE(keyed) << "needs memory: " << needsMemory;
            // The keyed read gives primary keys, which become objects here with no known values
            // supplied. The rows are built in the order of the keys, because the loop below pairs
            // objects[i] with keys[i].
            const auto objects = ctx->faultsFor(*c->persistentStore()->model().entityNamed(QStringLiteral("Item")), [&] {
                std::vector<KnownRow> rows;
                for (const auto pk : keyed->pks)
                    rows.push_back({pk, {}});
                return rows;
            }());
            for (std::size_t i = 0; i < objects.size(); ++i)
                out << objects[i]->value(QStringLiteral("title")).toString() + QLatin1Char('/') + keyed->keys[i][0].sectionText();
        });
        return out;
    }

    // Asks the file itself through a separate read-only connection, so the answer does not depend
    // on what the store believes. If the statement cannot be prepared, st stays null and the list
    // comes back empty.
    QStringList indexesOf(const QString &path)
    {
        QStringList out;
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'Item'", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    // Lets go of the fixture's container before editing the file through plain SQLite. Afterwards
    // container is null, so the caller has to open it again before using it.
    void changeFile(std::initializer_list<const char *> statements)
    {
        deliver();
        container.reset();
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(storePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        for (const char *sql : statements)
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    // The flagged matches for "cafe" in rising rank: "CAFE NOIR" (8), then "Café au lait" (10),
    // which has no folder and so nothing after the slash. "Cafeteria" matches but is not flagged,
    // and "Decaf" lacks the final e.
    const QStringList found{QStringLiteral("CAFE NOIR/Kitchen"), QStringLiteral("Café au lait/")};
};

// Builds the query text directly, because results alone would not show which path was taken: the
// index changes how rows are read, not which ones.
TEST_F(RowKeyIndexTest, AReadOfMatchedRowsTakesThemFromTheIndexOnlyWhenItHoldsEveryColumnNamed)
{
    const EntityDescription &item = *container->persistentStore()->model().entityNamed(QStringLiteral("Item"));
    const struct Case {
        const char *what;
        const char *needle;
        QStringList sortKeys;
        // Whether the query is told that the index exists. The fixture's file has it in all four
        // cases, so the last one tests only that the query does not name an index it was not told
        // of.
        bool fileHoldsIt;
        // Whether the text should name the index. "cafe" gives the trigrams "caf" and "afe" to
        // match by.
        bool readsIt;
    } cases[] = {
        {"matched by trigrams, every column in the index", "cafe", {QStringLiteral("rank")}, true, true},
        {"a column the index does not hold", "cafe", {QStringLiteral("due")}, true, false},
        // Two characters make no trigram: every row's folded copy is read.
        {"not matched by key", "ca", {QStringLiteral("rank")}, true, false},
        {"a file without the index", "cafe", {QStringLiteral("rank")}, false, false},
    };
    for (const Case &c : cases) {
        SqlQuery q(item);
        if (c.fileHoldsIt)
            q.useRowKeyIndex();
        ASSERT_TRUE(q.addPredicate(Key(QStringLiteral("title")).contains(QString::fromLatin1(c.needle)) &&
                                   Key(QStringLiteral("flag")) == true));
        std::vector<SortDescriptor> sorts;
        for (const auto &k : c.sortKeys)
            sorts.emplace_back(k, true);
        ASSERT_TRUE(q.addSorts(sorts));
        ASSERT_TRUE(q.addSelect({QStringLiteral("folder"), QStringLiteral("name")}));
        const QString sql = q.selectKeysText(false);
        EXPECT_EQ(sql.contains(QLatin1String(rowKeyIndex)), c.readsIt) << c.what << ": " << sql.toStdString();
        // The text is one the file can run: an index it names is there.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(storePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        // Preparing resolves table, column and index names against the file's schema without
        // running the query, so a name that is not there fails here.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << c.what;
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // The same kind of read through a context, to check the rows as well as the text.
    EXPECT_EQ(keyedTitles(container, QStringLiteral("CAFE")), found);
}

TEST_F(RowKeyIndexTest, AFileMadeBeforeTheIndexGainsItOnOpeningWithEveryRow)
{
    // Both statements matter: the changed version is what sets this apart from the last test,
    // where only the index is dropped and opening does not bring it back.
    changeFile(
        {"DROP INDEX \"Item__pk_rank_flag_folder\"", "UPDATE \"_meta\" SET \"value\" = 'older' WHERE \"key\" = 'version'"});
    // Confirms that the index is really gone, or finding it after opening would prove nothing.
    ASSERT_FALSE(indexesOf(storePath()).contains(QLatin1String(rowKeyIndex)));
    container = openContainer();
    ASSERT_TRUE(container);
    EXPECT_TRUE(indexesOf(storePath()).contains(QLatin1String(rowKeyIndex)));
    EXPECT_EQ(keyedTitles(container, QStringLiteral("CAFE")), found);
    auto ctx = container->newBackgroundContext();
    ctx->performAndWait([&] { EXPECT_EQ(ctx->count(FetchRequest(QStringLiteral("Item"))), 6); });
    // The index follows the writes from then on.
    inBackground([&](const ContextPtr &bg) { insertItem(bg, QStringLiteral("Cafe crème"), -1, true); });
    // The new item has rank -1, so it comes ahead of the earlier two. It was written after the
    // index was made again, so finding it shows that the rebuilt index does not hide later rows.
    EXPECT_EQ(keyedTitles(container, QStringLiteral("CAFE")), QStringList{QStringLiteral("Cafe crème/")} + found);
}

TEST_F(RowKeyIndexTest, AFileThatLacksTheIndexIsReadWithoutIt)
{
    // The model's version stays: opening changes nothing, and the index is still missing.
    changeFile({"DROP INDEX \"Item__pk_rank_flag_folder\""});
    container = openContainer();
    ASSERT_TRUE(container);
    EXPECT_FALSE(indexesOf(storePath()).contains(QLatin1String(rowKeyIndex)));
    // The answer is the same as with the index. A query that still named it would fail to prepare
    // in SQLite.
    EXPECT_EQ(keyedTitles(container, QStringLiteral("CAFE")), found);
}

}  // namespace
}  // namespace objectstore::testing
