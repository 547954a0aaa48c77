#include "platform/objectstore/IntegrityCheck.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/SqliteConnection.h"
#include "platform/objectstore/VfsLayer.h"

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

// The file layer of the check's connection: each read asks the running check first.
void paceReads(sqlite3_io_methods &methods)
{
    methods.xRead = [](sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset) {
        // Cancelled: the read fails, the check ends at once and its result is dropped.
        if (reading && !reading->beforeRead())
            return SQLITE_IOERR_READ;
        sqlite3_file *below = VfsLayer::below(f);
        return below->pMethods->xRead(below, buffer, amount, offset);
    };
}

const char *pacedVfsName()
{
    return VfsLayer::over(nullptr, "objectstore-paced", paceReads)->zName;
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
    // The first page of a turn is always read, so the check goes on however small the budget.
    const bool firstOfTurn = pagesLeftInTurn_ >= pace_.pagesPerTurn;
    const bool withinBudget = pace_.cpuSecondsPerTurn <= 0 || threadCpuSeconds() - runningSince_ < pace_.cpuSecondsPerTurn;
    if (hurried_ || pace_.pagesPerTurn <= 0 || firstOfTurn || (pagesLeftInTurn_ > 0 && withinBudget)) {
        --pagesLeftInTurn_;
        ++pagesRead_;
        return true;
    }
    waitForNextTurn(lock);
    if (cancelled_)
        return false;
    pagesLeftInTurn_ = pace_.pagesPerTurn - 1;
    ++pagesRead_;
    return true;
}

void IntegrityCheck::waitForNextTurn(std::unique_lock<std::mutex> &lock)
{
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
    if (!cancelled_)
        ++turns_;
}

void IntegrityCheck::nextTurn()
{
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = false;
    changed_.notify_all();
}

bool IntegrityCheck::waitBetweenStatements()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (cancelled_)
        return false;
    // A turn that has read nothing goes on, so every turn reads at least a page.
    const bool readThisTurn = pagesLeftInTurn_ < pace_.pagesPerTurn;
    const bool spent = pagesLeftInTurn_ <= 0
                       || (readThisTurn && pace_.cpuSecondsPerTurn > 0
                           && threadCpuSeconds() - runningSince_ >= pace_.cpuSecondsPerTurn);
    if (hurried_ || pace_.pagesPerTurn <= 0 || !spent)
        return true;
    waitForNextTurn(lock);
    if (cancelled_)
        return false;
    pagesLeftInTurn_ = pace_.pagesPerTurn;
    return true;
}

std::optional<QString> IntegrityCheck::checkTables(SqliteConnection &c)
{
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    const auto failure = [&c]() -> std::optional<QString> {
        return c.lastError(QStringLiteral("check")).userInfo.value(QStringLiteral("sqliteMessage")).toString();
    };
    // The schema's own table first: with it the free list is checked too.
    QStringList tables{QStringLiteral("sqlite_schema")};
    {
        auto st = c.prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL %'"));
        if (!st.isValid())
            return failure();
        while (st.step())
            tables << st.columnText(0);
        if (PersistentStore::isDamageCode(c.lastErrorCode()))
            return failure();
    }
    // One statement a table (with its indexes), each its own read: between two the check holds
    // no snapshot of the file, so what was saved meanwhile can be folded from the log into it.
    constexpr int maxLines = 20;
    QStringList lines;
    for (const QString &table : tables) {
        if (!waitBetweenStatements())
            return std::nullopt;
        QString quoted = table;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        auto st = c.prepare(QStringLiteral("PRAGMA quick_check('%1')").arg(quoted));
        if (!st.isValid()) {
            // A table gone since the list was read is no damage.
            if (PersistentStore::isDamageCode(c.lastErrorCode()))
                return failure();
            continue;
        }
        while (st.step())
            if (const QString line = st.columnText(0); line != QLatin1String("ok") && lines.size() < maxLines)
                lines << line;
        if (PersistentStore::isDamageCode(c.lastErrorCode()))
            return failure();
        if (lines.size() >= maxLines)
            break;
    }
    if (!lines.isEmpty())
        return lines.join(QLatin1Char('\n'));
    return std::nullopt;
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
            problem = checkTables(c);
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
