// The object store against raw SQLite, a Today-shaped fetch, and one saved change reaching a
// large fetched-results controller.
#include "platform/dispatch/SerialQueue.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/SqlQuery.h"
#include "platform/objectstore/TextFolding.h"
#include "store/services/CoreDataService.h"
#include "store/model/QuilloryModel.h"
#include "store/model/Task.h"

#include "bench/BenchStore.h"
#include "bench/SizedFixture.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>

namespace {

using foundation::Date;
using Clock = std::chrono::steady_clock;

const Date start = Date::fromSecondsSince1970(1'781'510'400);

// CPU time of the calling thread: the work itself, without waiting for the disk.
double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

// The values of task i: due dates spread over a year, one in ten done.
testsupport::TaskSeed taskNumber(int i)
{
    testsupport::TaskSeed task{.name = QStringLiteral("Task number %1").arg(i), .priority = qint16(i % 4), .isDone = i % 10 == 0,
                               .created = start.addingTimeInterval(i)};
    if (i % 3 != 0)
        task.due = start.addingTimeInterval(double(i % 365) * 86400 + 9 * 3600);
    return task;
}

Timing insertThroughStore(int n)
{
    BenchStore s;
    auto ctx = s->persistentContainer()->newBackgroundContext();
    Timing t;
    const auto t0 = Clock::now();
    ctx->performAndWait([&] {
        const double c0 = threadCpuSeconds();
        for (int i = 0; i < n; ++i)
            testsupport::seed(ctx, taskNumber(i));
        if (!ctx->save())
            std::abort();
        t.cpu = threadCpuSeconds() - c0;
    });
    t.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return t;
}

// What the raw insert keeps beside the rows, as the store's file does: the folded copies of the
// name with their trigram index, and the tallies.
enum Extras { noExtras = 0, searchIndex = 1, tallies = 2, allExtras = searchIndex | tallies };

// The same rows with one prepared statement in one transaction, into a file whose schema the
// store made (the same columns, indexes, triggers and tally tables), with the same settings.
// What `extras` leaves out has its triggers dropped first.
Timing insertRaw(int n, int extras)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(CoreDataService::storeFileName));
    {
        CoreDataService schema(nullptr, dir.path());
        schema.persistentContainer()->persistentStore()->writerQueue().sync([] {});
        objectstore::PersistentStore::waitForBackgroundChecks();
    }
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-16384;",
                 nullptr, nullptr, nullptr);
    const auto &entity = *QuilloryModel::shared()->entityNamed(QStringLiteral("Task"));
    QStringList dropped;
    if (!(extras & searchIndex))
        dropped << objectstore::SqlQuery::trigramTableOf(entity, QStringLiteral("name"))
                << objectstore::SqlQuery::trigramTableOf(entity, QStringLiteral("note"));
    if (!(extras & tallies))
        for (const auto &keys : entity.tallies())
            dropped << objectstore::SqlQuery::tallyTableOf(entity, keys);
    for (const QString &prefix : std::as_const(dropped))
        for (const char *suffix : {"_insert", "_update", "_delete"})
            sqlite3_exec(db, QStringLiteral("DROP TRIGGER IF EXISTS \"%1%2\"").arg(prefix, QLatin1String(suffix)).toUtf8().constData(),
                         nullptr, nullptr, nullptr);

    const auto t0 = Clock::now();
    const double c0 = threadCpuSeconds();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       (extras & searchIndex)
                           ? "INSERT INTO Task(createdDate, displayOrderDate, isDone, name, priority, reminderDate, syncDate,"
                             " taskId, todayDisplayOrderDate, completedDate, _folded_name) VALUES (?,?,?,?,?,?,?,?,?,?,?)"
                           : "INSERT INTO Task(createdDate, displayOrderDate, isDone, name, priority, reminderDate, syncDate,"
                             " taskId, todayDisplayOrderDate, completedDate) VALUES (?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int i = 0; i < n; ++i) {
        const qint64 created = start.addingTimeInterval(i).microsecondsSince1970();
        const QString name = QStringLiteral("Task number %1").arg(i);
        const QByteArray utf8 = name.toUtf8();
        const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
        sqlite3_bind_int64(st, 1, created);
        sqlite3_bind_int64(st, 2, created);
        sqlite3_bind_int(st, 3, i % 10 == 0);
        sqlite3_bind_text(st, 4, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, i % 4);
        if (i % 3 != 0)
            sqlite3_bind_int64(st, 6, start.addingTimeInterval(double(i % 365) * 86400 + 9 * 3600).microsecondsSince1970());
        else
            sqlite3_bind_null(st, 6);
        sqlite3_bind_int64(st, 7, created);
        sqlite3_bind_text(st, 8, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 9, created);
        // A done task carries when it was done: now, on the benchmark's clock.
        if (i % 10 == 0)
            sqlite3_bind_int64(st, 10, start.microsecondsSince1970());
        else
            sqlite3_bind_null(st, 10);
        if (extras & searchIndex) {
            const QByteArray folded = objectstore::TextFolding::fold(name, true, true).toUtf8();
            sqlite3_bind_text(st, 11, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            std::abort();
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    Timing t{std::chrono::duration<double>(Clock::now() - t0).count(), threadCpuSeconds() - c0};
    sqlite3_close(db);
    return t;
}

// Bulk insert through the store, timed; raw inserts of the same rows into the same schema run
// alongside: with everything the store's file keeps (the baseline; target: the store within 2x),
// without the search index or the tallies, and with neither (a plain table with its indexes).
// The counters give the times and ratios by wall time and by the CPU time of the thread doing
// the work (the disk's fsync is shared by all and noisy on a busy machine), and what the search
// index and the tallies cost at insert.
void BM_BulkInsert(benchmark::State &state)
{
    dispatch::ScopedVirtualClock clock(start);
    const int n = int(state.range(0));
    Timing storeTotal;
    std::map<int, Timing> rawTotal;
    for (auto _ : state) {
        for (int extras : {noExtras, searchIndex, tallies, allExtras}) {
            const Timing raw = insertRaw(n, extras);
            clock->runPending();
            rawTotal[extras].wall += raw.wall;
            rawTotal[extras].cpu += raw.cpu;
        }
        const Timing ours = insertThroughStore(n);
        clock->runPending();
        storeTotal.wall += ours.wall;
        storeTotal.cpu += ours.cpu;
        state.SetIterationTime(ours.wall);
    }
    const double k = 1e3 / double(state.iterations());
    const Timing &raw = rawTotal[allExtras], &plain = rawTotal[noExtras];
    state.counters["raw_ms"] = benchmark::Counter(raw.wall * k);
    state.counters["raw_cpu_ms"] = benchmark::Counter(raw.cpu * k);
    state.counters["store_ms"] = benchmark::Counter(storeTotal.wall * k);
    state.counters["store_cpu_ms"] = benchmark::Counter(storeTotal.cpu * k);
    state.counters["ratio_vs_raw"] = benchmark::Counter(storeTotal.wall / raw.wall);
    state.counters["cpu_ratio_vs_raw"] = benchmark::Counter(storeTotal.cpu / raw.cpu);
    state.counters["raw_plain_ms"] = benchmark::Counter(plain.wall * k);
    state.counters["raw_plain_cpu_ms"] = benchmark::Counter(plain.cpu * k);
    // What each costs over the plain table, and what both cost together.
    state.counters["search_index_cpu_ms"] = benchmark::Counter((rawTotal[searchIndex].cpu - plain.cpu) * k);
    state.counters["tallies_cpu_ms"] = benchmark::Counter((rawTotal[tallies].cpu - plain.cpu) * k);
    state.counters["extras_cpu_ms"] = benchmark::Counter((raw.cpu - plain.cpu) * k);
}
BENCHMARK(BM_BulkInsert)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Once at 100k: each round writes 500,000 rows in five files and takes over a minute.
BENCHMARK(BM_BulkInsert)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A store of n tasks under a virtual clock of its own, kept for every run at the size last
// asked for: the two benchmarks below, and the runs that settle their iteration counts, share
// it (filling 100,000 tasks takes a while).
struct PopulatedStore {
    explicit PopulatedStore(int n)
    {
        testsupport::seedTasks(*store, n, taskNumber);
        store.drain(*clock);
    }
    dispatch::ScopedVirtualClock clock{start};
    BenchStore store;
    int step = 0;  // the changes made so far, so each moves another task
};

SizedFixture<PopulatedStore> sharedStore;

// What the Today screen asks for: one day's open tasks in manual order (target: < 10 ms at 100k).
void BM_TodayFetch(benchmark::State &state)
{
    BenchStore &s = sharedStore.of(int(state.range(0))).store;
    const Date dayStart = start.addingTimeInterval(100 * 86400);
    auto r = Task::fetchRequest();
    r.predicate = objectstore::Predicate::andPredicate(
        {objectstore::Predicate::format(QStringLiteral("reminderDate >= %@ AND reminderDate =< %@"),
                                        {dayStart, dayStart.addingTimeInterval(86399)}),
         objectstore::Predicate::format(QStringLiteral("isDone == %@"), {false})});
    r.sortDescriptors = {{QStringLiteral("todayDisplayOrderDate")}};
    std::size_t found = 0;
    for (auto _ : state) {
        auto tasks = s->persistentContainer()->viewContext()->fetch(r);
        found = tasks.size();
        benchmark::DoNotOptimize(tasks);
    }
    state.counters["tasks"] = benchmark::Counter(double(found));
}


// One background save reaching a controller of 10k objects: the merge and the controller's
// update, from the main queue's turn to the end of its did-change (the commit is not timed).
class CountingDelegate : public objectstore::FetchedResultsControllerDelegate {
public:
    int changes = 0;
    void controllerDidChangeObject(objectstore::FetchedResultsController &, const objectstore::ObjectPtr &,
                                   std::optional<objectstore::IndexPath>, objectstore::FetchedResultsChangeType,
                                   std::optional<objectstore::IndexPath>) override
    {
        ++changes;
    }
};

void BM_ChangeReachesController(benchmark::State &state)
{
    PopulatedStore &p = sharedStore.of(int(state.range(0)));
    BenchStore &s = p.store;
    auto &clock = p.clock;
    auto r = Task::fetchRequest();
    r.predicate = objectstore::Predicate::format(QStringLiteral("list == nil AND isDone == %@"), {false});
    r.sortDescriptors = {{QStringLiteral("isDone")}, {QStringLiteral("displayOrderDate")}};
    auto frc = objectstore::FetchedResultsController::create(r, s->persistentContainer()->viewContext(), QStringLiteral("isDone"));
    frc->performFetch();
    CountingDelegate delegate;
    frc->setDelegate(&delegate);
    auto bg = s->persistentContainer()->newBackgroundContext();
    std::vector<std::shared_ptr<Task>> tasks;
    bg->performAndWait([&] { tasks = bg->fetchAs<Task>(r); });
    int &step = p.step;
    for (auto _ : state) {
        bg->performAndWait([&] {
            auto &t = tasks[std::size_t(step * 7919) % tasks.size()];
            t->setDisplayOrderDate(start.addingTimeInterval(-double(++step)));  // moves to the front
            bg->save();
        });
        s.flush();
        const auto t0 = Clock::now();
        clock->runPending();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["objects"] = benchmark::Counter(double(frc->fetchedObjects().size()));
    state.counters["callbacks"] = benchmark::Counter(double(delegate.changes) / double(state.iterations()));
}
// Size by size, so the two share each store.
BENCHMARK(BM_TodayFetch)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeReachesController)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TodayFetch)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeReachesController)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TodayFetch)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeReachesController)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("QUILLORY_HOME", home.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedStore.release();
    return 0;
}
