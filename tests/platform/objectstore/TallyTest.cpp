#include "StoreFixture.h"

#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/Predicate.h"

#include <QMap>

#include <sqlite3.h>

#include <random>

namespace objectstore::testing {
namespace {

// "folder|flag" → rows, read straight from the file: as the tally keeps them, and as the rows are.
using Counts = QMap<QString, qint64>;

Counts readCounts(const QString &path, const char *sql)
{
    Counts out;
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const QString folder = sqlite3_column_type(st, 0) == SQLITE_NULL ? QStringLiteral("-")
                                                                         : QString::number(sqlite3_column_int64(st, 0));
        out[folder + QLatin1Char('|') + QString::number(sqlite3_column_int64(st, 1))] += sqlite3_column_int64(st, 2);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

class TallyTest : public StoreFixture {
protected:
    Counts kept(const QString &path = {}) const
    {
        return readCounts(path.isEmpty() ? storePath() : path,
                          "SELECT \"folder\", \"flag\", \"_n\" FROM \"_tally_Item_folder_flag\" WHERE \"_n\" != 0");
    }
    Counts counted(const QString &path = {}) const
    {
        return readCounts(path.isEmpty() ? storePath() : path, "SELECT \"folder\", \"flag\", COUNT(*) FROM \"Item\" GROUP BY 1, 2");
    }
    // The rows of a folder (or of none) per flag, as objects in memory say.
    std::pair<qint64, qint64> inMemory(const ObjectPtr &folder)
    {
        std::pair<qint64, qint64> n{0, 0};
        for (const auto &o : view()->fetch(FetchRequest(QStringLiteral("Item"))))
            if (o->object(QStringLiteral("folder")) == folder)
                ++(o->value(QStringLiteral("flag")).toBool() ? n.second : n.first);
        return n;
    }
};

// Inserts, edits that move rows between folders or flags, edits of other values, deletions one by
// one and by a folder's cascade, from two contexts: the counts kept in the file stay those of the
// rows, and counts and sections read from them are what the rows say.
TEST_F(TallyTest, CountsKeptInTheFileFollowEveryWrite)
{
    std::vector<ObjectID> folders;
    inBackground([&](const ContextPtr &bg) {
        std::vector<ObjectPtr> made;
        for (const char *name : {"Home", "Work", "Garden"}) {
            made.push_back(bg->insertNewObject(QStringLiteral("Folder")));
            made.back()->setValue(QStringLiteral("name"), QString::fromLatin1(name));
        }
        ASSERT_TRUE(bg->save());
        for (const auto &f : made)
            folders.push_back(f->objectID());
    });
    std::mt19937 rng(5);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        inBackground([&](const ContextPtr &bg) {
            auto items = bg->fetch(FetchRequest(QStringLiteral("Item")));
            std::vector<ObjectPtr> homes;
            for (const auto &id : folders)
                if (auto f = bg->existingObject(id))
                    homes.push_back(f);
            for (int i = 0; i < 40; ++i) {
                const auto o = insertItem(bg, QStringLiteral("n%1_%2").arg(round).arg(i), i, rng() % 2);
                if (!homes.empty() && rng() % 4)
                    o->setObject(QStringLiteral("folder"), homes[rng() % homes.size()]);
            }
            for (const auto &o : items) {
                switch (rng() % 6) {
                case 0: bg->deleteObject(o); break;
                case 1: o->setValue(QStringLiteral("flag"), !o->value(QStringLiteral("flag")).toBool()); break;
                case 2: o->setObject(QStringLiteral("folder"), homes.empty() || rng() % 3 == 0 ? nullptr : homes[rng() % homes.size()]); break;
                case 3: o->setValue(QStringLiteral("rank"), qint64(rng() % 100)); break;
                default: break;
                }
            }
            if (round == 8)
                bg->deleteObject(homes.front());  // its items go with it
        });
        ASSERT_EQ(kept(), counted());
    }
    ASSERT_NE(view()->existingObject(folders[1]), nullptr);
    for (const ObjectPtr &folder : {view()->existingObject(folders[1]), ObjectPtr()}) {
        const auto [open, flagged] = inMemory(folder);
        const Predicate in = folder ? Key(QStringLiteral("folder")) == Value(folder->objectID()) : Key(QStringLiteral("folder")).isNil();
        FetchRequest r(QStringLiteral("Item"));
        r.predicate = in && Key(QStringLiteral("flag")) == true;
        EXPECT_EQ(view()->count(r).value_or(-1), flagged);
        FetchRequest sectioned(QStringLiteral("Item"));
        sectioned.predicate = in;
        sectioned.sortDescriptors = {{QStringLiteral("flag")}, {QStringLiteral("rank")}};
        auto c = FetchedResultsController::create(sectioned, view(), QStringLiteral("flag"));
        ASSERT_TRUE(c->performFetch());
        ASSERT_EQ(c->sectionCount(), 2);
        EXPECT_EQ(c->numberOfObjects(0), open);
        EXPECT_EQ(c->numberOfObjects(1), flagged);
        EXPECT_EQ(int(c->fetchedObjects().size()), open + flagged);
    }
    // A folder named by its value counts as its key does; a name no folder has counts nothing.
    FetchRequest named(QStringLiteral("Item"));
    named.predicate = Key(QStringLiteral("folder.name")) == QStringLiteral("Work") && Key(QStringLiteral("flag")) == false;
    EXPECT_EQ(view()->count(named).value_or(-1), inMemory(view()->existingObject(folders[1])).first);
    named.predicate = Key(QStringLiteral("folder.name")) == QStringLiteral("Attic") && Key(QStringLiteral("flag")) == false;
    EXPECT_EQ(view()->count(named).value_or(-1), 0);
    // A folder's count of its items is read from the tally, with what the context has not saved.
    const auto work = view()->existingObject(folders[1]);
    const auto [open, flagged] = inMemory(work);
    EXPECT_EQ(work->countOfObjects(QStringLiteral("items")), open + flagged);
    insertItem(view(), QStringLiteral("unsaved"), 1, true)->setObject(QStringLiteral("folder"), work);
    EXPECT_EQ(work->countOfObjects(QStringLiteral("items")), open + flagged + 1);
    const auto garden = view()->existingObject(folders[2]);
    const auto [gardenOpen, gardenFlagged] = inMemory(garden);
    EXPECT_EQ(garden->countOfObjects(QStringLiteral("items")), gardenOpen + gardenFlagged);
}

// A store made before the tally existed gets it counted from its rows when next opened.
TEST_F(TallyTest, AStoreFromBeforeTheTallyIsCountedWhenOpened)
{
    inBackground([&](const ContextPtr &bg) {
        for (int i = 0; i < 30; ++i)
            insertItem(bg, QStringLiteral("t%1").arg(i), i, i % 3 == 0);
    });
    container.reset();
    {
        // As a store written before the tally: without its table or triggers.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
        for (const char *sql : {"DROP TRIGGER \"_tally_Item_folder_flag_insert\"", "DROP TRIGGER \"_tally_Item_folder_flag_delete\"",
                                "DROP TRIGGER \"_tally_Item_folder_flag_update\"", "DROP TABLE \"_tally_Item_folder_flag\"",
                                "UPDATE \"_meta\" SET \"value\" = 'older' WHERE \"key\" = 'version'",
                                "INSERT INTO \"Item\" (\"itemId\", \"title\", \"flag\", \"small\", \"rank\") VALUES ('x', 'written meanwhile', 1, 0, 99)"})
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    container = openContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(kept(), counted());
    EXPECT_EQ(kept().value(QStringLiteral("-|1")), 11);
    inBackground([&](const ContextPtr &bg) { insertItem(bg, QStringLiteral("later"), 100, true); });
    EXPECT_EQ(kept().value(QStringLiteral("-|1")), 12);
}

// A salvage copies table by table, so rows arrive before the rows they link to: they are kept
// all the same, and counted in the new file as they arrive.
TEST_F(TallyTest, ASalvageKeepsRowsLinkedToLaterTablesAndCountsThem)
{
    inBackground([&](const ContextPtr &bg) {
        auto folder = bg->insertNewObject(QStringLiteral("Folder"));
        for (int i = 0; i < 20; ++i)
            insertItem(bg, QStringLiteral("t%1").arg(i), i, i % 4 == 0)->setObject(QStringLiteral("folder"), i % 2 ? folder : nullptr);
    });
    const Counts before = counted();
    container.reset();
    const QString copy = dir->filePath(QStringLiteral("Salvaged.sqlite"));
    Error error;
    ASSERT_EQ(PersistentStore::salvage(testModel(), storePath(), copy, &error), std::optional<std::int64_t>(21));
    EXPECT_EQ(counted(copy), before);
    EXPECT_EQ(kept(copy), before);
}

}  // namespace
}  // namespace objectstore::testing
