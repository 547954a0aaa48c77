#include "QuilloryStoreFixture.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/NotificationNames.h"
#include "support/AsUnprivilegedUser.h"
#include "support/StoreFaults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sqlite3.h>
#include <sys/mount.h>

#include <atomic>
#include <mutex>

namespace {

using Kind = StoreProblem::Kind;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray sha256(const QString &path)
{
    return QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256).toHex();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The leaf pages of the task table, in file order, and the file's page size.
std::pair<std::vector<int>, int> taskLeafPages(const QString &path)
{
    std::vector<int> leaves;
    int pageSize = 0;
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT pageno, pgsize FROM dbstat WHERE name = 'Task' AND pagetype = 'leaf' ORDER BY pageno",
                               -1, &st, nullptr)
            == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                leaves.push_back(sqlite3_column_int(st, 0));
                pageSize = sqlite3_column_int(st, 1);
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return {leaves, pageSize};
}

// The store's problems as the scene hears them: the list, the console and the notification.
class StoreRecoveryTest : public QuilloryStoreFixture {
protected:
    void SetUp() override
    {
        QuilloryStoreFixture::SetUp();
        foundation::setPrintSink([this](const QString &line) {
            std::lock_guard<std::mutex> lock(mutex_);
            printed_ << line;
        });
        token_ = foundation::NotificationCenter::defaultCenter().addObserver(
            NotificationName::storeProblemReported(), [this](const foundation::Notification &n) { posted_ << n.userInfo; });
    }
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

    // A store holding `count` tasks (with notes long enough to fill many pages), then closed.
    void seed(int count)
    {
        inBackground([&](const objectstore::ContextPtr &ctx) {
            for (int i = 0; i < count; ++i)
                makeTask(ctx, QStringLiteral("t%1").arg(i), 1000 + i)->setNote(QString(400, QLatin1Char('a' + i % 26)));
        });
        close();
    }
    // Closed for good: also the background check's connection, so the log is folded into the file.
    void close()
    {
        objectstore::PersistentStore::waitForBackgroundChecks();
        deliver();
        service.reset();
        objectstore::PersistentStore::waitForBackgroundChecks();
    }
    void startAgain(int busyTimeoutMs = 5000)
    {
        service = std::make_unique<CoreDataService>(nullptr, dir->path());
        service->setBusyTimeoutMilliseconds(busyTimeoutMs);
        service->persistentContainer();
    }
    std::optional<std::int64_t> taskCount()
    {
        objectstore::Error error;
        error.code = 0;
        auto n = view()->fetch(Task::fetchRequest(), &error).size();
        if (error.code != 0)
            return std::nullopt;
        return std::int64_t(n);
    }
    bool saveOneTask(const QString &name)
    {
        auto ctx = background();
        makeTask(ctx, name, 5);
        bool ok = false;
        ctx->performAndWait([&] { ok = service->saveContext(ctx); });
        deliver();
        return ok;
    }
    // Overwrites three leaf pages in the middle of the task table of the closed store.
    void damageLeafPages();
    std::vector<Kind> kinds() const
    {
        std::vector<Kind> out;
        for (const auto &p : service->storeProblems())
            out.push_back(p.kind);
        return out;
    }

    std::mutex mutex_;
    QStringList printed_;
    QList<QVariantMap> posted_;
    foundation::NotificationCenter::Token token_;
};

// What is in the place of the store is not a database: it is kept aside with its log and
// shared-memory files, the user is told where, and a new empty store works.
TEST_F(StoreRecoveryTest, AFileThatIsNotADatabaseIsKeptAsideAndANewStoreStarts)
{
    QByteArray random(8192, '\0');
    QRandomGenerator gen(5);
    for (auto &b : random)
        b = char(gen.bounded(256));
    const struct {
        const char *name;
        std::function<void(const QString &)> damage;
    } cases[] = {
        {"header overwritten", [](const QString &p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(100, 'x'));
         }},
        {"random bytes", [&](const QString &p) { writeAll(p, random); }},
        {"truncated inside the header", [](const QString &p) { ASSERT_TRUE(QFile::resize(p, 40)); }},
        {"a folder in its place", [](const QString &p) {
             ASSERT_TRUE(QFile::remove(p));
             ASSERT_TRUE(QDir().mkpath(p + QStringLiteral("/inside")));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dir = std::make_unique<QTemporaryDir>();
        service = std::make_unique<CoreDataService>(nullptr, dir->path());
        seed(3);
        c.damage(storePath());
        const bool isFolder = QFileInfo(storePath()).isDir();
        const QByteArray damaged = isFolder ? QByteArray() : readAll(storePath());
        writeAll(storePath() + QStringLiteral("-wal"), "stale log");
        writeAll(storePath() + QStringLiteral("-shm"), "stale index");
        posted_.clear();

        startAgain();
        ASSERT_EQ(kinds(), std::vector<Kind>{Kind::damagedFileKeptAside});
        const StoreProblem problem = service->storeProblems().front();
        EXPECT_TRUE(problem.keptCopyPath.startsWith(storePath() + QStringLiteral(".damaged-")));
        EXPECT_TRUE(problem.message.contains(problem.keptCopyPath));
        EXPECT_FALSE(problem.offersRepair);
        if (isFolder)
            EXPECT_TRUE(QFileInfo::exists(problem.keptCopyPath + QStringLiteral("/inside")));
        else
            EXPECT_EQ(readAll(problem.keptCopyPath), damaged);
        EXPECT_EQ(readAll(problem.keptCopyPath + QStringLiteral("-wal")), "stale log");
        EXPECT_EQ(readAll(problem.keptCopyPath + QStringLiteral("-shm")), "stale index");

        EXPECT_EQ(taskCount(), 0);
        EXPECT_TRUE(saveOneTask(QStringLiteral("after")));
        EXPECT_EQ(taskCount(), 1);
        deliver();
        ASSERT_EQ(posted_.size(), 1);
        EXPECT_EQ(posted_[0].value(QStringLiteral("keptCopyPath")).toString(), problem.keptCopyPath);
        EXPECT_EQ(printed().filter(QStringLiteral("Store problem: ")).size() >= 1, true);

        // The next start finds a sound file and says nothing.
        service.reset();
        startAgain();
        EXPECT_TRUE(service->storeProblems().empty());
        EXPECT_EQ(taskCount(), 1);
        service.reset();
    }
    dir = std::make_unique<QTemporaryDir>();
    service = std::make_unique<CoreDataService>(nullptr, dir->path());
}

// A user who may not write the folder still sees every task; saves fail with the reason; the
// file is never moved.
TEST_F(StoreRecoveryTest, AReadOnlyFolderIsReadAndNeverMoved)
{
    seed(4);
    const QByteArray before = readAll(storePath());
    ASSERT_EQ(::chmod(QFile::encodeName(storePath()).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir->path()).constData(), 0555), 0);
    const int rc = runAsUnprivilegedUser({}, [&] {
        ::alarm(30);
        CoreDataService s(nullptr, dir->path());
        s.persistentContainer();
        if (s.storeProblems().size() != 1 || s.storeProblems().front().kind != Kind::readOnly)
            return 10;
        auto ctx = s.persistentContainer()->viewContext();
        if (ctx->fetch(Task::fetchRequest()).size() != 4)
            return 11;
        makeTask(ctx, QStringLiteral("new"), 1);
        if (s.saveContext(ctx))
            return 12;
        return 0;
    });
    ::chmod(QFile::encodeName(dir->path()).constData(), 0700);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(readAll(storePath()), before);
    EXPECT_TRUE(QDir(dir->path()).entryList({QStringLiteral("*.damaged-*")}).isEmpty());
}

// A lock held by another connection past the busy timeout: the store opens at once (opening
// writes nothing), a save reports the lock, and nothing is lost once the lock is gone.
TEST_F(StoreRecoveryTest, AWriteLockHeldElsewhereDoesNotKeepTheStoreFromOpening)
{
    seed(2);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM \"_meta\"", nullptr, nullptr, nullptr), SQLITE_OK);

    startAgain(50);
    EXPECT_TRUE(service->storeProblems().empty());
    EXPECT_EQ(taskCount(), 2);
    EXPECT_FALSE(saveOneTask(QStringLiteral("while locked")));
    EXPECT_FALSE(printed().filter(QStringLiteral("database is locked")).isEmpty());

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(saveOneTask(QStringLiteral("after")));
    EXPECT_EQ(taskCount(), 3);
}

// A new store whose file another program keeps locked while it is made: tried again, then an
// empty store in memory for this run, and the user is told.
TEST_F(StoreRecoveryTest, AStoreThatCannotBeMadeWhileLockedRunsInMemoryAndSaysSo)
{
    service.reset();
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE; CREATE TABLE t(x)", nullptr, nullptr, nullptr),
              SQLITE_OK);

    startAgain(20);
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::busy});
    EXPECT_EQ(printed().filter(QStringLiteral("trying again")).size(), 2);
    EXPECT_TRUE(service->persistentContainer()->persistentStore()->description().inMemory);
    EXPECT_TRUE(saveOneTask(QStringLiteral("kept for this run")));
    EXPECT_EQ(taskCount(), 1);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// A disk with no room left, on a small file system the test mounts (or, where mounting is not
// allowed, through a file layer that refuses to grow anything): the tasks are read, a save fails
// with the disk's error, and once there is room everything saved before is there.
TEST_F(StoreRecoveryTest, AFullDiskStillShowsTheTasksAndSavesReportTheError)
{
    service.reset();
    QString mountPoint = dir->filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    // QUILLORY_TESTS_NO_MOUNT runs the file-layer variant where mounting would work.
    const bool mounted = !qEnvironmentVariableIsSet("QUILLORY_TESTS_NO_MOUNT") && ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=1m") == 0;
    struct Unmount {
        QString at;
        bool mounted;
        ~Unmount()
        {
            if (mounted)
                ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
            else
                testsupport::RefusingFileLayer::uninstall();
        }
    } unmount{mountPoint, mounted};
    if (!mounted)
        testsupport::RefusingFileLayer::install();

    auto open = [&] {
        service = std::make_unique<CoreDataService>(nullptr, mountPoint);
        service->persistentContainer();
    };
    open();
    inBackground([&](const objectstore::ContextPtr &ctx) {
        for (int i = 0; i < 20; ++i)
            makeTask(ctx, QStringLiteral("t%1").arg(i), 1000 + i);
    });
    close();

    // Fill every byte that is left.
    const QString filler = mountPoint + QStringLiteral("/filler");
    if (!mounted) {
        testsupport::RefusingFileLayer::mode = testsupport::RefusingFileLayer::Mode::fullWithLogIndex;
    } else {
        QFile f(filler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
        while (f.write("x", 1) == 1 && f.flush()) {
        }
    }

    open();
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::diskFull});
    EXPECT_TRUE(service->storeProblems().front().message.contains(QStringLiteral("disk is full")));
    EXPECT_EQ(taskCount(), 20);
    EXPECT_FALSE(saveOneTask(QStringLiteral("no room")));
    EXPECT_FALSE(printed().filter(QStringLiteral("Core Data Error: ")).isEmpty());
    service.reset();

    if (mounted)
        ASSERT_TRUE(QFile::remove(filler));
    testsupport::RefusingFileLayer::mode = testsupport::RefusingFileLayer::Mode::none;
    open();
    EXPECT_TRUE(service->storeProblems().empty());
    EXPECT_EQ(taskCount(), 20);
    EXPECT_TRUE(saveOneTask(QStringLiteral("room again")));
    EXPECT_EQ(taskCount(), 21);
    deliver();
    service.reset();
}

// The disk fills while the program runs: the save that finds no room reports failure and the
// user is told once; what was saved before stays, in this run and after a restart.
TEST_F(StoreRecoveryTest, ADiskThatFillsWhileRunningFailsTheSaveTellsTheUserAndKeepsWhatWasSaved)
{
    service.reset();
    testsupport::RefusingFileLayer::install();
    struct Uninstall {
        ~Uninstall() { testsupport::RefusingFileLayer::uninstall(); }
    } uninstall;
    startAgain();
    inBackground([&](const objectstore::ContextPtr &ctx) {
        for (int i = 0; i < 5; ++i)
            makeTask(ctx, QStringLiteral("t%1").arg(i), 1000 + i);
    });
    ASSERT_TRUE(service->storeProblems().empty());

    testsupport::RefusingFileLayer::mode = testsupport::RefusingFileLayer::Mode::fullWithLogIndex;
    EXPECT_FALSE(saveOneTask(QStringLiteral("no room")));
    EXPECT_FALSE(saveOneTask(QStringLiteral("still no room")));
    deliver();
    EXPECT_FALSE(printed().filter(QStringLiteral("Core Data Error: ")).isEmpty());
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::diskFull});
    EXPECT_TRUE(service->storeProblems().front().message.contains(QStringLiteral("disk is full")));
    ASSERT_EQ(posted_.size(), 1) << "told once, however many saves fail";
    EXPECT_EQ(posted_[0].value(QStringLiteral("kind")).toInt(), int(Kind::diskFull));
    EXPECT_EQ(taskCount(), 5);
    EXPECT_FALSE(taskNamed(view(), QStringLiteral("no room")));

    testsupport::RefusingFileLayer::mode = testsupport::RefusingFileLayer::Mode::none;
    service.reset();
    startAgain();
    EXPECT_TRUE(service->storeProblems().empty());
    EXPECT_EQ(taskCount(), 5);
    EXPECT_TRUE(taskNamed(view(), QStringLiteral("t4")));
    EXPECT_FALSE(taskNamed(view(), QStringLiteral("no room")));
    EXPECT_TRUE(saveOneTask(QStringLiteral("room again")));
    close();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
    startAgain();
}

// A few pages of the file damaged: the background check and the first failed fetch tell the
// user once, with a repair on offer; the repair keeps every row that can still be read and
// keeps the damaged file.
TEST_F(StoreRecoveryTest, DamagedPagesAreToldOnceAndTheRepairKeepsWhatCanBeRead)
{
    seed(300);
    damageLeafPages();
    const QByteArray damaged = readAll(storePath());

    startAgain();
    EXPECT_EQ(taskCount(), std::nullopt) << "the fetch fails rather than showing an empty list";
    EXPECT_EQ(taskCount(), std::nullopt);
    objectstore::PersistentStore::waitForBackgroundChecks();
    deliver();
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::damagedPages});
    EXPECT_TRUE(service->storeProblems().front().offersRepair);
    EXPECT_EQ(posted_.size(), 1);
    EXPECT_EQ(printed().filter(QStringLiteral("Store problem: ")).size(), 1);

    service->repairDamagedStoreAtNextStart();
    service.reset();
    startAgain();
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::repaired});
    const QString kept = service->storeProblems().front().keptCopyPath;
    EXPECT_EQ(readAll(kept), damaged);
    const auto left = taskCount();
    ASSERT_TRUE(left.has_value());
    EXPECT_GT(*left, 200);
    EXPECT_LT(*left, 300);
    EXPECT_TRUE(taskNamed(view(), QStringLiteral("t0")));
    EXPECT_TRUE(taskNamed(view(), QStringLiteral("t299")));
    objectstore::PersistentStore::waitForBackgroundChecks();
    deliver();
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::repaired}) << "the repaired file passes the check";
    EXPECT_TRUE(saveOneTask(QStringLiteral("after repair")));

    // Asked once: the next start repairs nothing.
    service.reset();
    startAgain();
    EXPECT_TRUE(service->storeProblems().empty());
}

// Damage met while the program runs: nothing folds the log into the damaged file, not the
// saves made since nor the quit, so the file and its log are kept as they were; the repair
// copies the tasks out of the kept pair, the ones only the log holds included.
TEST_F(StoreRecoveryTest, DamageFoundWhileRunningKeepsTheLogAndTheRepairReadsTheKeptCopy)
{
    seed(300);
    damageLeafPages();
    const QByteArray damaged = sha256(storePath());

    startAgain();
    ASSERT_EQ(taskCount(), std::nullopt);
    EXPECT_TRUE(saveOneTask(QStringLiteral("saved after the damage")));
    service->repairDamagedStoreAtNextStart();
    service.reset();
    objectstore::PersistentStore::waitForBackgroundChecks();
    EXPECT_EQ(sha256(storePath()), damaged) << "the quit wrote into the damaged file";
    const QByteArray log = readAll(storePath() + QStringLiteral("-wal"));
    ASSERT_FALSE(log.isEmpty()) << "the log went with the quit";
    const QByteArray logHash = sha256(storePath() + QStringLiteral("-wal"));

    startAgain();
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::repaired});
    const QString kept = service->storeProblems().front().keptCopyPath;
    EXPECT_EQ(sha256(kept), damaged);
    EXPECT_EQ(sha256(kept + QStringLiteral("-wal")), logHash);
    EXPECT_TRUE(taskNamed(view(), QStringLiteral("saved after the damage")));
    EXPECT_TRUE(taskNamed(view(), QStringLiteral("t299")));
}

// What a program that did not quit cleanly leaves, a file with its log, cut to half its size:
// the damage met at the next start leaves the file and its log as they were found, through that
// run and its quit, and the repair keeps both byte for byte and reads from the kept pair.
TEST_F(StoreRecoveryTest, AStoreFoundDamagedWithItsLogIsKeptByteForByte)
{
    seed(300);
    startAgain();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(saveOneTask(QStringLiteral("recent %1").arg(i)));
    auto found = std::make_unique<QTemporaryDir>();
    const QString foundStore = QDir(found->path()).filePath(QStringLiteral("Quillory.sqlite"));
    for (const QString suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        ASSERT_TRUE(QFile::copy(storePath() + suffix, foundStore + suffix));
    service.reset();
    dir = std::move(found);
    ASSERT_TRUE(QFile::resize(storePath(), QFileInfo(storePath()).size() / 2));
    const QByteArray file = sha256(storePath());
    const QByteArray log = sha256(storePath() + QStringLiteral("-wal"));
    ASSERT_GT(QFileInfo(storePath() + QStringLiteral("-wal")).size(), 0);

    startAgain();
    EXPECT_EQ(taskCount(), std::nullopt);
    objectstore::PersistentStore::waitForBackgroundChecks();
    deliver();
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::damagedPages});
    service->repairDamagedStoreAtNextStart();
    service.reset();
    objectstore::PersistentStore::waitForBackgroundChecks();
    EXPECT_EQ(sha256(storePath()), file) << "the log was folded into the damaged file";
    EXPECT_EQ(sha256(storePath() + QStringLiteral("-wal")), log);

    startAgain();
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::repaired});
    const QString kept = service->storeProblems().front().keptCopyPath;
    EXPECT_EQ(sha256(kept), file);
    EXPECT_EQ(sha256(kept + QStringLiteral("-wal")), log);
    EXPECT_TRUE(QFileInfo::exists(kept + QStringLiteral("-shm")));
    const auto left = taskCount();
    ASSERT_TRUE(left.has_value());
    EXPECT_GT(*left, 0) << "the repair read the kept pair";
    EXPECT_TRUE(saveOneTask(QStringLiteral("after repair")));
    service.reset();
    objectstore::PersistentStore::waitForBackgroundChecks();
    EXPECT_EQ(sha256(kept), file) << "nothing wrote into the kept copy later";
    EXPECT_EQ(sha256(kept + QStringLiteral("-wal")), log);
}

void StoreRecoveryTest::damageLeafPages()
{
    // Three leaf pages of the task table, from the middle.
    const auto [leaves, pageSize] = taskLeafPages(storePath());
    ASSERT_GT(leaves.size(), 12u);
    {
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (std::size_t i = leaves.size() / 2; i < leaves.size() / 2 + 3; ++i) {
            f.seek(qint64(leaves[i] - 1) * pageSize);
            f.write(QByteArray(pageSize, char(0xA5)));
        }
    }
}

// A CPU budget smaller than any page ends each turn at its first page: the check still goes on,
// a page a turn, to its end.
TEST_F(StoreRecoveryTest, ACheckOverItsCpuBudgetReadsOnePageATurnAndFinishes)
{
    seed(100);
    startAgain();
    const auto store = service->persistentContainer()->persistentStore();
    std::optional<std::optional<QString>> heard;
    store->checkIntegrityInBackground([&](std::optional<QString> problem) { heard = problem; }, {1000, 0.25, 1e-9});
    const auto check = store->integrityCheck();
    check->waitUntilWaitingOrDone();
    ASSERT_FALSE(check->isDone());
    EXPECT_EQ(check->pagesRead(), 1);
    (*clock)->advance(0.25);
    check->waitUntilWaitingOrDone();
    EXPECT_EQ(check->turnsTaken(), 2);
    EXPECT_EQ(check->pagesRead(), 2);
    for (int turn = 0; turn < 100000 && !check->isDone(); ++turn) {
        (*clock)->advance(0.25);
        check->waitUntilWaitingOrDone();
    }
    ASSERT_TRUE(check->isDone());
    EXPECT_EQ(check->pagesRead(), check->turnsTaken());
    deliver();
    ASSERT_TRUE(heard.has_value());
    EXPECT_FALSE(heard->has_value()) << "a sound file";
}

// A check at a small pace reads only its share of the file per turn and goes on only as the
// clock hands out turns; damage on the task table's last pages is still found.
TEST_F(StoreRecoveryTest, TheCheckReadsAShareOfTheFilePerTurnAndStillFindsDamageAtTheEnd)
{
    seed(300);
    const auto [leaves, pageSize] = taskLeafPages(storePath());
    ASSERT_GT(leaves.size(), 12u);
    {
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (std::size_t i = leaves.size() - 3; i < leaves.size(); ++i) {
            f.seek(qint64(leaves[i] - 1) * pageSize);
            f.write(QByteArray(pageSize, char(0xA5)));
        }
    }
    startAgain();
    const auto store = service->persistentContainer()->persistentStore();
    std::optional<std::optional<QString>> heard;
    bool toldOnTheMainThread = false;
    const int share = 10;
    store->checkIntegrityInBackground(
        [&](std::optional<QString> problem) {
            heard = problem;
            toldOnTheMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        },
        {share, 0.25});
    const auto check = store->integrityCheck();
    check->waitUntilWaitingOrDone();
    ASSERT_FALSE(check->isDone());
    EXPECT_EQ(check->turnsTaken(), 1);
    EXPECT_EQ(check->pagesRead(), share);
    (*clock)->advance(0.2);
    check->waitUntilWaitingOrDone();
    EXPECT_EQ(check->pagesRead(), share) << "nothing is read before the next turn";
    (*clock)->advance(0.05);
    check->waitUntilWaitingOrDone();
    EXPECT_EQ(check->turnsTaken(), 2);
    EXPECT_EQ(check->pagesRead(), 2 * share);

    for (int turn = 0; turn < 10000 && !check->isDone(); ++turn) {
        (*clock)->advance(0.25);
        check->waitUntilWaitingOrDone();
    }
    ASSERT_TRUE(check->isDone());
    EXPECT_GT(std::size_t(check->pagesRead()), leaves.size()) << "the whole table was read";
    EXPECT_LE(check->pagesRead(), std::int64_t(check->turnsTaken()) * share);
    // The last turn's clock step may already run the main queue's answer; either way it comes
    // on the main thread.
    deliver();
    ASSERT_TRUE(heard.has_value());
    EXPECT_TRUE(toldOnTheMainThread);
    EXPECT_TRUE(heard->has_value()) << "the damage is found";
}

// Between two tables the check holds no read of the file: a save made while it waits there is
// folded from the log into the file whole, where one long read would keep every later frame in
// the log until the check ends. The check still reads the whole file and finds it sound.
TEST_F(StoreRecoveryTest, TheLogIsFoldedIntoTheFileWhileTheCheckWaitsBetweenTables)
{
    seed(300);
    startAgain();
    const auto store = service->persistentContainer()->persistentStore();
    std::optional<std::optional<QString>> heard;
    store->checkIntegrityInBackground([&](std::optional<QString> problem) { heard = problem; }, {1, 0.25});
    const auto check = store->integrityCheck();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    int waits = 0, foldedWhole = 0;
    for (; waits < 100000; ++waits) {
        check->waitUntilWaitingOrDone();
        if (check->isDone())
            break;
        ASSERT_EQ(sqlite3_exec(db, QStringLiteral("PRAGMA user_version = %1").arg(waits + 1).toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(PASSIVE)", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // busy, frames in the log, frames folded into the file
        if (sqlite3_column_int(st, 1) == sqlite3_column_int(st, 2))
            ++foldedWhole;
        sqlite3_finalize(st);
        (*clock)->advance(0.25);
    }
    sqlite3_close(db);
    ASSERT_TRUE(check->isDone());
    EXPECT_GT(foldedWhole, 3) << "of " << waits << " waits";
    EXPECT_LT(foldedWhole, waits) << "inside a table the read is held";
    deliver();
    ASSERT_TRUE(heard.has_value());
    EXPECT_FALSE(heard->has_value()) << "a sound file";
}

// Closing the store while its check waits for a turn ends the check at once: its connection
// is closed first, so nothing of the log is left beside the file, and no result is told.
TEST_F(StoreRecoveryTest, ClosingTheStoreEndsAWaitingCheckAndLeavesNoLogBesideTheFile)
{
    seed(300);
    startAgain();
    std::weak_ptr<objectstore::PersistentStore> weakStore = service->persistentContainer()->persistentStore();
    bool heard = false;
    weakStore.lock()->checkIntegrityInBackground([&](std::optional<QString>) { heard = true; }, {5, 1.0});
    const auto check = weakStore.lock()->integrityCheck();
    check->waitUntilWaitingOrDone();
    ASSERT_FALSE(check->isDone());
    deliver();
    service.reset();
    ASSERT_TRUE(weakStore.expired());
    EXPECT_TRUE(check->isDone());
    (*clock)->advance(5);
    EXPECT_FALSE(heard);
    EXPECT_FALSE(QFileInfo::exists(storePath() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(storePath() + QStringLiteral("-shm")));
}

}  // namespace
