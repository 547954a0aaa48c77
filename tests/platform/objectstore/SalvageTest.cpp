#include "StoreFixture.h"

#include "platform/objectstore/PersistentStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace objectstore::testing {
namespace {

class SalvageTest : public StoreFixture {
protected:
    // The folder's files beside `path` whose names begin with its name, with their bytes.
    QMap<QString, QByteArray> filesBeside(const QString &path) const
    {
        QMap<QString, QByteArray> files;
        const QFileInfo info(path);
        for (const QFileInfo &f : QDir(info.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (!f.fileName().startsWith(info.fileName()))
                continue;
            QFile file(f.absoluteFilePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files.insert(f.fileName(), file.readAll());
        }
        return files;
    }
    // A copy of the store's file and its log as they are while it is open, as a damaged file is
    // set aside: its latest commit is still in the log.
    QString keepWithLog()
    {
        container->persistentStore()->keepLogAsFound();
        auto bg = container->newBackgroundContext();
        insertItem(bg, QStringLiteral("first"), 1);
        insertItem(bg, QStringLiteral("in the log"), 2);
        bg->performAndWait([&] { EXPECT_TRUE(bg->save()); });
        deliver();
        const QString kept = dir->filePath(QStringLiteral("kept/Test.sqlite.damaged"));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(kept).absolutePath()));
        EXPECT_TRUE(QFileInfo(storePath() + QStringLiteral("-wal")).size() > 0);
        EXPECT_TRUE(QFile::copy(storePath(), kept));
        EXPECT_TRUE(QFile::copy(storePath() + QStringLiteral("-wal"), kept + QStringLiteral("-wal")));
        return kept;
    }
};

// The kept copy of a damaged store is read, never touched: no log index, no log, no byte of it
// changes. The commits still in its log are salvaged too.
TEST_F(SalvageTest, TheKeptCopyGainsNothingBesideItAndItsLogIsRead)
{
    for (const bool withLog : {true, false}) {
        SCOPED_TRACE(withLog ? "with its log" : "without a log");
        const QString kept = keepWithLog();
        if (!withLog)
            QFile::remove(kept + QStringLiteral("-wal"));
        const auto before = filesBeside(kept);
        const QString fresh = dir->filePath(QStringLiteral("Salvaged.sqlite"));
        Error error;
        const auto copied = PersistentStore::salvage(testModel(), kept, fresh, &error);
        ASSERT_TRUE(copied) << error.description.toStdString();
        if (withLog)
            EXPECT_EQ(*copied, 2) << "the commit still in the log is salvaged";
        EXPECT_EQ(filesBeside(kept), before);
        EXPECT_EQ(QDir(QFileInfo(kept).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                  before.size());
        // No scratch left beside the new store either.
        EXPECT_EQ(QDir(dir->path()).entryList({QStringLiteral("*.salvage-*")}, QDir::AllEntries | QDir::Hidden).size(), 0);
        QDir(QFileInfo(kept).absolutePath()).removeRecursively();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(fresh + QLatin1String(suffix));
    }
}

// A damaged row-key index that lists one row of many: every row is still salvaged, because the
// rows are read from the table and not through the index.
TEST_F(SalvageTest, AnUnreadableRowKeyIndexHidesNoRow)
{
    inBackground([&](const ContextPtr &bg) {
        for (int i = 0; i < 40; ++i)
            insertItem(bg, QStringLiteral("item %1").arg(i), i, i % 2 == 0);
    });
    deliver();
    container.reset();
    // The index's pages swapped for those of an index over a one-row copy of the table.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(storePath()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const char *sql :
         {"CREATE TABLE \"shadow\" (\"_pk\" INTEGER PRIMARY KEY, \"rank\", \"flag\", \"folder\")",
          "INSERT INTO \"shadow\" SELECT \"_pk\", \"rank\", \"flag\", \"folder\" FROM \"Item\" "
          "ORDER BY \"_pk\" DESC LIMIT 1",
          "CREATE INDEX \"shadow_index\" ON \"shadow\"(\"_pk\", \"rank\", \"flag\", \"folder\")", "PRAGMA writable_schema = ON",
          "UPDATE sqlite_schema SET rootpage = (SELECT rootpage FROM sqlite_schema WHERE name = 'shadow_index') "
          "WHERE name = 'Item__pk_rank_flag_folder'",
          "DELETE FROM sqlite_schema WHERE name IN ('shadow', 'shadow_index')"})
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    // Opened again, as the schema it read is the one before the swap.
    sqlite3_close(db);
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(storePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT \"_pk\" FROM \"Item\" INDEXED BY \"Item__pk_rank_flag_folder\"", -1, &st, nullptr),
              SQLITE_OK);
    int listed = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++listed;
    sqlite3_finalize(st);
    ASSERT_EQ(listed, 1) << "rows the index lists";
    sqlite3_close(db);

    const QString fresh = dir->filePath(QStringLiteral("Salvaged.sqlite"));
    Error error;
    const auto copied = PersistentStore::salvage(testModel(), storePath(), fresh, &error);
    ASSERT_TRUE(copied) << error.description.toStdString();
    EXPECT_EQ(*copied, 40);
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(fresh).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM \"Item\"", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 40);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
}  // namespace objectstore::testing
