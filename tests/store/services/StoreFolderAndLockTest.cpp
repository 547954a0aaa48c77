/*
 * Provokes two kinds of trouble for CoreDataService, a store folder blocked by a plain file and a
 * write lock held by a second SQLite connection. Each test replaces the fixture's service with one
 * of its own and then compares the three places a problem shows up: the service's problem list,
 * the printed lines and the posted notifications. deliver() has to run before the notifications
 * are counted.
 */
#include "QuilloryStoreFixture.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/NotificationNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sqlite3.h>

#include <mutex>

namespace {

using Kind = StoreProblem::Kind;

// A store folder that cannot be made, and saves refused by another writer: the program keeps
// running and the user hears of each once.
class StoreFolderAndLockTest : public QuilloryStoreFixture {
protected:
    // Both recorders are installed after the base set-up, so nothing it prints or posts is
    // counted.
    void SetUp() override
    {
        QuilloryStoreFixture::SetUp();
        foundation::setPrintSink([this](const QString &line) {
            // Printing may happen on another thread than the test's, so printed_ is touched under
            // the mutex.
            std::lock_guard<std::mutex> lock(mutex_);
            printed_ << line;
        });
        token_ = foundation::NotificationCenter::defaultCenter().addObserver(
            NotificationName::storeProblemReported(), [this](const foundation::Notification &n) { posted_ << n.userInfo; });
    }
    // The sink and the observer both capture this fixture, so they are removed before its members
    // go, but after the base has shut down, which may still print.
    void TearDown() override
    {
        QuilloryStoreFixture::TearDown();
        token_.reset();
        foundation::setPrintSink(nullptr);
    }
    QStringList printed()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return printed_;
    }
    // Returns whether the save succeeded. The delivery afterwards brings out any problem report
    // the save caused.
    bool saveOneTask(const QString &name)
    {
        auto ctx = background();
        makeTask(ctx, name, 5);
        bool ok = false;
        ctx->performAndWait([&] { ok = service->saveContext(ctx); });
        deliver();
        return ok;
    }

    std::mutex mutex_;
    QStringList printed_;
    QList<QVariantMap> posted_;
    foundation::NotificationCenter::Token token_;
};

TEST_F(StoreFolderAndLockTest, AFolderThatCannotBeMadeRunsInMemoryAndNamesTheObstacle)
{
    service.reset();
    const QString file = dir->filePath(QStringLiteral("home"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("in the way");
    }
    // The file blocks the folder in two ways: as the folder itself and as a parent of it. In both
    // cases the message must name the file that is in the way as well as the folder asked for.
    for (const QString &folder : {file, file + QStringLiteral("/data/groups/g")}) {
        SCOPED_TRACE(folder.toStdString());
        posted_.clear();
        service = std::make_unique<CoreDataService>(nullptr, folder);
        ASSERT_NE(service->persistentContainer(), nullptr);
        EXPECT_TRUE(service->persistentContainer()->persistentStore()->description().inMemory);
        ASSERT_EQ(service->storeProblems().size(), 1u);
        const StoreProblem problem = service->storeProblems().front();
        EXPECT_EQ(problem.kind, Kind::unusable);
        EXPECT_TRUE(problem.message.contains(folder)) << problem.message.toStdString();
        EXPECT_TRUE(problem.message.contains(QStringLiteral("\"%1\" is a file").arg(file))) << problem.message.toStdString();
        EXPECT_FALSE(printed().filter(QStringLiteral("Store problem: The folder")).isEmpty());
        // Usable for this run, and nothing reaches the disk.
        EXPECT_TRUE(saveOneTask(QStringLiteral("kept for this run")));
        deliver();
        // The successful save adds no second notice to the one about the folder.
        EXPECT_EQ(posted_.size(), 1);
        service.reset();
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("in the way"));
    // The recursive listing would reveal any database or folder created beside the obstacle.
    QDirIterator it(dir->path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext())
        entries << it.next();
    EXPECT_EQ(entries, QStringList{file});
}

TEST_F(StoreFolderAndLockTest, SavesRefusedByAnotherWritersLockAreToldOnce)
{
    // Saving one task first makes sure the database file and its tables exist for the second
    // connection to lock.
    inBackground([&](const objectstore::ContextPtr &ctx) { makeTask(ctx, QStringLiteral("before"), 1); });
    objectstore::PersistentStore::waitForBackgroundChecks();
    service.reset();
    service = std::make_unique<CoreDataService>(nullptr, dir->path());
    // A short wait makes each refused save give up after about 20 ms.
    service->setBusyTimeoutMilliseconds(20);
    // Called for its effect: the store is opened while no one holds the lock, so the later
    // refusals come from saving and not from opening.
    service->persistentContainer();
    deliver();
    ASSERT_TRUE(service->storeProblems().empty());

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and it is held until the transaction ends. The
    // delete stays uncommitted.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM \"_meta\"", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(saveOneTask(QStringLiteral("refused")));
    EXPECT_FALSE(saveOneTask(QStringLiteral("refused again")));
    deliver();
    ASSERT_EQ(service->storeProblems().size(), 1u);
    EXPECT_EQ(service->storeProblems().front().kind, Kind::busy);
    EXPECT_TRUE(service->storeProblems().front().message.contains(QStringLiteral("in use by another program")));
    EXPECT_EQ(posted_.size(), 1) << "told once, however many saves fail";
    EXPECT_EQ(printed().filter(QStringLiteral("Store problem: ")).size(), 1);

    // The rollback restores the deleted rows and releases the lock, after which the same service
    // can save again without being reopened.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(saveOneTask(QStringLiteral("after")));
}

}  // namespace
