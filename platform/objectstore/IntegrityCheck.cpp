#include "platform/objectstore/IntegrityCheck.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/SqliteConnection.h"

#include <QCoreApplication>
#include <QStringList>

#include <sqlite3.h>

#include <ctime>
#include <vector>

namespace objectstore {

namespace {

dispatch::SerialQueue &checkQueue()
{
    static dispatch::SerialQueue *queue = new dispatch::SerialQueue("objectstore.check");
    return *queue;
}

std::mutex &registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::weak_ptr<IntegrityCheck>> &registry()
{
    static std::vector<std::weak_ptr<IntegrityCheck>> checks;
    return checks;
}

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The check running on this thread; its connection's reads go through the paced file layer.
thread_local IntegrityCheck *reading = nullptr;

// A file of the default VFS that asks the running check before each read. The real file's
// object follows this header in the same allocation.
struct PacedFile {
    sqlite3_file base;
    sqlite3_io_methods methods;
    sqlite3_file *real;
};
constexpr int pacedHeaderSize = int((sizeof(PacedFile) + 15) & ~std::size_t(15));

sqlite3_file *realOf(sqlite3_file *f)
{
    return reinterpret_cast<PacedFile *>(f)->real;
}

sqlite3_vfs *realVfsOf(sqlite3_vfs *vfs)
{
    return static_cast<sqlite3_vfs *>(vfs->pAppData);
}

int pacedRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    // Cancelled: the read fails, the check ends at once and its result is dropped.
    if (reading && !reading->beforeRead())
        return SQLITE_IOERR_READ;
    sqlite3_file *r = realOf(f);
    return r->pMethods->xRead(r, buffer, amount, offset);
}

int pacedClose(sqlite3_file *f)
{
    sqlite3_file *r = realOf(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}

sqlite3_io_methods pacedMethods(const sqlite3_io_methods &real)
{
    sqlite3_io_methods m{};
    m.iVersion = real.iVersion;
    m.xClose = pacedClose;
    m.xRead = pacedRead;
    m.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xWrite(realOf(f), b, n, o); };
    m.xTruncate = [](sqlite3_file *f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); };
    m.xSync = [](sqlite3_file *f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); };
    m.xFileSize = [](sqlite3_file *f, sqlite3_int64 *size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); };
    m.xLock = [](sqlite3_file *f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); };
    m.xUnlock = [](sqlite3_file *f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); };
    m.xCheckReservedLock = [](sqlite3_file *f, int *out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); };
    m.xFileControl = [](sqlite3_file *f, int op, void *arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); };
    m.xSectorSize = [](sqlite3_file *f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file *f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); };
    if (real.iVersion >= 2) {
        m.xShmMap = [](sqlite3_file *f, int page, int size, int extend, void volatile **p) {
            return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, p);
        };
        m.xShmLock = [](sqlite3_file *f, int offset, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags); };
        m.xShmBarrier = [](sqlite3_file *f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); };
        m.xShmUnmap = [](sqlite3_file *f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); };
    }
    if (real.iVersion >= 3) {
        m.xFetch = [](sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return realOf(f)->pMethods->xFetch(realOf(f), o, n, p); };
        m.xUnfetch = [](sqlite3_file *f, sqlite3_int64 o, void *p) { return realOf(f)->pMethods->xUnfetch(realOf(f), o, p); };
    }
    return m;
}

int pacedOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *paced = reinterpret_cast<PacedFile *>(file);
    paced->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + pacedHeaderSize);
    paced->real->pMethods = nullptr;
    sqlite3_vfs *real = realVfsOf(vfs);
    const int rc = real->xOpen(real, name, paced->real, flags, outFlags);
    // With methods set, SQLite closes the file even when the open failed.
    if (paced->real->pMethods) {
        paced->methods = pacedMethods(*paced->real->pMethods);
        file->pMethods = &paced->methods;
    } else {
        file->pMethods = nullptr;
    }
    return rc;
}

const char *pacedVfsName()
{
    static const char *const name = [] {
        sqlite3_vfs *real = sqlite3_vfs_find(nullptr);
        auto *vfs = new sqlite3_vfs(*real);
        vfs->pNext = nullptr;
        vfs->zName = "objectstore-paced";
        vfs->szOsFile = pacedHeaderSize + real->szOsFile;
        vfs->pAppData = real;
        vfs->xOpen = pacedOpen;
        vfs->xDelete = [](sqlite3_vfs *v, const char *n, int sync) { return realVfsOf(v)->xDelete(realVfsOf(v), n, sync); };
        vfs->xAccess = [](sqlite3_vfs *v, const char *n, int f, int *out) { return realVfsOf(v)->xAccess(realVfsOf(v), n, f, out); };
        vfs->xFullPathname = [](sqlite3_vfs *v, const char *n, int size, char *out) {
            return realVfsOf(v)->xFullPathname(realVfsOf(v), n, size, out);
        };
        vfs->xRandomness = [](sqlite3_vfs *v, int n, char *out) { return realVfsOf(v)->xRandomness(realVfsOf(v), n, out); };
        vfs->xSleep = [](sqlite3_vfs *v, int us) { return realVfsOf(v)->xSleep(realVfsOf(v), us); };
        vfs->xCurrentTime = [](sqlite3_vfs *v, double *out) { return realVfsOf(v)->xCurrentTime(realVfsOf(v), out); };
        vfs->xGetLastError = [](sqlite3_vfs *v, int n, char *out) { return realVfsOf(v)->xGetLastError(realVfsOf(v), n, out); };
        if (vfs->iVersion >= 2 && real->xCurrentTimeInt64)
            vfs->xCurrentTimeInt64 = [](sqlite3_vfs *v, sqlite3_int64 *out) {
                return realVfsOf(v)->xCurrentTimeInt64(realVfsOf(v), out);
            };
        // The loadable-extension and system-call entries stay the real VFS's: nothing here uses them.
        sqlite3_vfs_register(vfs, 0);
        return vfs->zName;
    }();
    return name;
}

}  // namespace

std::shared_ptr<IntegrityCheck> IntegrityCheck::start(const StoreDescription &description, Pace pace, Completion completion)
{
    // Without an event loop nothing would hand out the next turn.
    if (!dispatch::clock().isVirtual() && !QCoreApplication::instance())
        pace.pagesPerTurn = 0;
    std::shared_ptr<IntegrityCheck> check(new IntegrityCheck(description, pace, std::move(completion)));
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        std::erase_if(registry(), [](const std::weak_ptr<IntegrityCheck> &w) { return w.expired(); });
        registry().push_back(check);
    }
    checkQueue().async([check] { check->run(); });
    return check;
}

void IntegrityCheck::waitForAll()
{
    std::vector<std::shared_ptr<IntegrityCheck>> running;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        for (const auto &w : registry())
            if (auto check = w.lock())
                running.push_back(std::move(check));
    }
    for (const auto &check : running)
        check->hurry();
    running.clear();
    checkQueue().sync([] {});
}

IntegrityCheck::IntegrityCheck(StoreDescription description, Pace pace, Completion completion)
    : description_(std::move(description)), pace_(pace), completion_(std::move(completion))
{
}

IntegrityCheck::~IntegrityCheck() = default;

void IntegrityCheck::cancel()
{
    std::unique_lock<std::mutex> lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return done_ || !started_; });
}

void IntegrityCheck::hurry()
{
    std::lock_guard<std::mutex> lock(mutex_);
    hurried_ = true;
    changed_.notify_all();
}

std::int64_t IntegrityCheck::pagesRead() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pagesRead_;
}

double IntegrityCheck::cpuSeconds() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return cpuSeconds_;
}

int IntegrityCheck::turnsTaken() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return turns_;
}

bool IntegrityCheck::isWaitingOrDone() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_ || done_;
}

bool IntegrityCheck::isDone() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

void IntegrityCheck::waitUntilWaitingOrDone() const
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_ || done_; });
}

bool IntegrityCheck::beforeRead()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (cancelled_)
        return false;
    if (hurried_ || pace_.pagesPerTurn <= 0 || pagesLeftInTurn_ > 0) {
        --pagesLeftInTurn_;
        ++pagesRead_;
        return true;
    }
    cpuSeconds_ += threadCpuSeconds() - runningSince_;
    waiting_ = true;
    changed_.notify_all();
    std::weak_ptr<IntegrityCheck> weak = weak_from_this();
    dispatch::clock().scheduleOnMain(pace_.secondsBetweenTurns, [weak] {
        if (const auto self = weak.lock())
            self->nextTurn();
    });
    changed_.wait(lock, [this] { return !waiting_ || cancelled_ || hurried_; });
    waiting_ = false;
    runningSince_ = threadCpuSeconds();
    if (cancelled_)
        return false;
    ++turns_;
    pagesLeftInTurn_ = pace_.pagesPerTurn - 1;
    ++pagesRead_;
    return true;
}

void IntegrityCheck::nextTurn()
{
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = false;
    changed_.notify_all();
}

void IntegrityCheck::run()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (cancelled_) {
            done_ = true;
            changed_.notify_all();
            return;
        }
        started_ = true;
        runningSince_ = threadCpuSeconds();
        turns_ = 1;
        pagesLeftInTurn_ = pace_.pagesPerTurn;
    }
    std::optional<QString> problem;
    reading = this;
    {
        // Read-only and its own, so neither the main queue nor the writer waits for it.
        SqliteConnection c;
        Error error;
        SqliteConnection::OpenOptions options;
        options.readOnly = true;
        options.vfs = pacedVfsName();
        if (!c.open(description_.path, description_.busyTimeoutMilliseconds, &error, options)) {
            if (PersistentStore::isDamageCode(error.userInfo.value(QStringLiteral("sqliteCode")).toInt()))
                problem = error.userInfo.value(QStringLiteral("sqliteMessage")).toString();
        } else {
            std::lock_guard<std::recursive_mutex> lock(c.mutex());
            auto st = c.prepare(QStringLiteral("PRAGMA quick_check(20)"));
            QStringList lines;
            bool failed = !st.isValid();
            while (!failed && st.step())
                lines << st.columnText(0);
            if (failed || PersistentStore::isDamageCode(c.lastErrorCode()))
                problem = c.lastError(QStringLiteral("check")).userInfo.value(QStringLiteral("sqliteMessage")).toString();
            else if (lines != QStringList{QStringLiteral("ok")})
                problem = lines.join(QLatin1Char('\n'));
        }
    }  // closed before anyone hears of the result
    reading = nullptr;
    // The result is queued before the check says it is done, so whoever sees it done (a test,
    // the store's close) finds the result already on the main queue.
    std::lock_guard<std::mutex> lock(mutex_);
    cpuSeconds_ += threadCpuSeconds() - runningSince_;
    if (!cancelled_)
        dispatch::Queue::main().async([completion = completion_, problem] { completion(problem); });
    done_ = true;
    changed_.notify_all();
}

}  // namespace objectstore
