// Connections on a real file whose folder is made immutable while they have it open, as
// `chattr -R +i` leaves it: the log's index then cannot take a write through its mapping. Reads
// go on, a write fails as an I/O error, closing keeps the log, and nothing ends the program;
// once the folder can be written again the next write saves.

#include "platform/objectstore/SqliteConnection.h"
#include "support/StoreFaults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace objectstore {
namespace {

class WalIndexGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("store"));
        ASSERT_TRUE(QDir().mkpath(folder));
        path = QDir(folder).filePath(QStringLiteral("items.sqlite"));
        const QString probe = QDir(folder).filePath(QStringLiteral("probe"));
        QFile f(probe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const bool available = testsupport::setImmutable(probe, true) && testsupport::setImmutable(probe, false);
        QFile::remove(probe);
        if (!available)
            GTEST_SKIP() << "the immutable flag cannot be set here (no CAP_LINUX_IMMUTABLE, or the file system "
                            "does not keep it)";
    }
    void TearDown() override
    {
        // An immutable folder cannot be removed.
        thaw();
    }

    void open(SqliteConnection &c)
    {
        Error error;
        ASSERT_TRUE(c.open(path, 1000, &error)) << error.description.toStdString();
    }
    // The folder and everything in it, the log index's cached pages written back as the kernel
    // does within seconds: the next write into its mapping asks the file system again.
    void freeze()
    {
        testsupport::setImmutableTree(folder, true);
        testsupport::writeBack(path + QStringLiteral("-shm"));
    }
    void thaw() { testsupport::setImmutableTree(folder, false); }

    static std::int64_t count(SqliteConnection &c)
    {
        auto st = c.prepare(QStringLiteral("SELECT count(*) FROM items"));
        return st.isValid() && st.step() ? st.columnInt(0) : -1;
    }

    QTemporaryDir dir;
    QString folder;
    QString path;
};

// A commit nobody has read yet: the next reader would move its mark in the index.
TEST_F(WalIndexGuardTest, AReaderSeesTheLatestCommitWhileTheFolderIsImmutable)
{
    SqliteConnection writer, reader;
    open(writer);
    ASSERT_TRUE(writer.exec(QStringLiteral("CREATE TABLE items (x); INSERT INTO items VALUES (1)")));
    open(reader);
    ASSERT_EQ(count(reader), 1);
    ASSERT_TRUE(writer.exec(QStringLiteral("INSERT INTO items VALUES (2)")));

    freeze();
    EXPECT_EQ(count(reader), 2);
    EXPECT_EQ(count(writer), 2);
}

// Whatever the log held, a write fails as an I/O error, the file holds what it held, and the
// write saves once the folder can be written again.
TEST_F(WalIndexGuardTest, AWriteFailsAsAnIoErrorAndSavesOnceTheFolderCanBeWrittenAgain)
{
    struct Case {
        const char *log;
        const char *before;  // run before the folder is frozen
    };
    const Case cases[] = {
        {"frames not yet copied into the file", "INSERT INTO items VALUES (0)"},
        // The next writer starts the log over, rewriting the index's header.
        {"all of it copied into the file", "PRAGMA wal_checkpoint(PASSIVE)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.log);
        thaw();
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        SqliteConnection writer, reader;
        open(writer);
        ASSERT_TRUE(writer.exec(QStringLiteral("CREATE TABLE items (x); INSERT INTO items VALUES (1)")));
        open(reader);
        ASSERT_EQ(count(reader), 1);
        ASSERT_TRUE(writer.exec(QString::fromLatin1(c.before)));
        const std::int64_t stored = count(reader);

        freeze();
        EXPECT_FALSE(writer.exec(QStringLiteral("INSERT INTO items VALUES (2)")));
        EXPECT_EQ(writer.lastErrorCode() & 0xff, SQLITE_IOERR) << writer.lastErrorCode();
        EXPECT_FALSE(writer.exec(QStringLiteral("INSERT INTO items VALUES (3)"))) << "and again";
        EXPECT_EQ(count(reader), stored);
        EXPECT_EQ(count(writer), stored);

        thaw();
        ASSERT_TRUE(writer.exec(QStringLiteral("INSERT INTO items VALUES (4)")));
        EXPECT_EQ(count(reader), stored + 1);
    }
}

// The last connection to close would copy the log into the file, writing the index as it goes:
// while the folder is immutable it closes without, and the log keeps what it holds.
TEST_F(WalIndexGuardTest, ClosingTheLastConnectionWhileTheFolderIsImmutableKeepsTheLog)
{
    {
        SqliteConnection writer;
        open(writer);
        ASSERT_TRUE(writer.exec(QStringLiteral("CREATE TABLE items (x); INSERT INTO items VALUES (1), (2)")));
        freeze();
        writer.close(true);
    }
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));
    thaw();
    SqliteConnection again;
    open(again);
    EXPECT_EQ(count(again), 2);
}

}  // namespace
}  // namespace objectstore
