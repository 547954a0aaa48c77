#include "StoreFixture.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/KeyCursor.h"
#include "platform/objectstore/PersistentStore.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace objectstore::testing {
namespace {

std::int64_t historyRows(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM \"_history\"", -1, &st, nullptr);
    const std::int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

using OpeningTest = StoreFixture;

// Opening a file whose schema is the model's writes nothing, and pruning old history is
// housekeeping: a writer holding the file makes it wait for the next start, never fail.
TEST_F(OpeningTest, OpeningWritesNothingAndOldHistoryIsPrunedOnlyWhenTheFileIsFree)
{
    auto ctx = container->newBackgroundContext();
    insertItem(ctx, QStringLiteral("old"), 1);
    ctx->performAndWait([&] { ASSERT_TRUE(ctx->save()); });
    deliver();
    container.reset();
    ASSERT_EQ(historyRows(storePath()), 1);

    (*clock)->setNow(dispatch::now().addingTimeInterval(8 * 24 * 3600.0));  // the row is now older than a week
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    container = openContainer();
    ASSERT_TRUE(container);
    container->persistentStore()->writerQueue().sync([] {});
    EXPECT_EQ(historyRows(storePath()), 1) << "the prune gave way to the other writer";
    FetchRequest all(QStringLiteral("Item"));
    EXPECT_EQ(view()->fetch(all).size(), 1u);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    container.reset();
    container = openContainer();
    container->persistentStore()->writerQueue().sync([] {});
    EXPECT_EQ(historyRows(storePath()), 0);
}

// Closing ends every connection, the snapshot reader's in the middle of a read and a check's
// included, and the file is left whole with no log or log index beside it; afterwards the store
// answers nothing and refuses saves instead of failing the program.
TEST_F(OpeningTest, ClosingEndsEveryConnectionAndLeavesNoLogBesideTheFile)
{
    auto ctx = container->newBackgroundContext();
    for (int i = 0; i < 40; ++i)
        insertItem(ctx, QStringLiteral("item %1").arg(i), i);
    ctx->performAndWait([&] { ASSERT_TRUE(ctx->save()); });
    deliver();
    const auto store = container->persistentStore();
    ASSERT_TRUE(QFileInfo::exists(storePath() + QStringLiteral("-wal")));

    FetchRequest byRank(QStringLiteral("Item"));
    byRank.sortDescriptors = {SortDescriptor(QStringLiteral("rank"))};
    bool unavailable = true;
    auto cursor = view()->openKeyCursor(byRank, {{QStringLiteral("title")}}, true, &unavailable);
    ASSERT_TRUE(cursor) << "the snapshot reader is open";
    std::vector<PersistentStore::Row> rows;
    ASSERT_TRUE(cursor->read(5, &rows));
    ASSERT_FALSE(cursor->atEnd()) << "its read transaction is still open";
    store->checkIntegrityInBackground([](std::optional<QString>) {});

    store->close();
    EXPECT_TRUE(store->isClosed());
    EXPECT_FALSE(QFileInfo::exists(storePath() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(storePath() + QStringLiteral("-shm")));
    EXPECT_TRUE(cursor->atEnd());
    EXPECT_TRUE(cursor->read(5, &rows));
    EXPECT_EQ(rows.size(), 5u);
    cursor.reset();

    Error error;
    EXPECT_TRUE(view()->fetch(byRank, &error).empty());
    insertItem(ctx, QStringLiteral("after"), 99);
    ctx->performAndWait([&] { EXPECT_FALSE(ctx->save(&error)); });
    EXPECT_FALSE(view()->openKeyCursor(byRank, {{QStringLiteral("title")}}, true, &unavailable));
    store->close();  // once is enough; again does nothing

    ctx.reset();
    container.reset();
    PersistentStore::waitForBackgroundChecks();
    deliver();
    EXPECT_FALSE(QFileInfo::exists(storePath() + QStringLiteral("-wal"))) << "nothing opened the file again";
    container = openContainer();
    EXPECT_EQ(view()->fetch(FetchRequest(QStringLiteral("Item"))).size(), 40u);
}

}  // namespace
}  // namespace objectstore::testing
