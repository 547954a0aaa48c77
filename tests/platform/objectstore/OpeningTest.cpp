#include "StoreFixture.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/PersistentStore.h"

#include <QFile>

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

}  // namespace
}  // namespace objectstore::testing
