// What the start costs with 10k and 100k tasks in the store: opening an existing file (the
// first read of persistentContainer, on the main thread), the background quick check that
// follows it (on its own queue), and salvaging every row of the file into a new one.
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/CoreDataService.h"
#include "store/model/QuilloryModel.h"

#include "bench/BenchStore.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>

namespace {

// One virtual clock for the whole run: every store below is opened under it.
dispatch::ScopedVirtualClock &processClock()
{
    static dispatch::ScopedVirtualClock clock;
    return clock;
}

// Built once per size and shared by every benchmark (filling 100k tasks takes minutes); each
// benchmark leaves the file as it found it.
struct Seeded {
    explicit Seeded(int taskCount)
    {
        foundation::Paths::setHomeOverride(dir.path());
        foundation::setPrintSink([](const QString &) {});
        BenchStore store(dir.path());
        testsupport::seedTasks(*store, taskCount, [](int i) {
            return testsupport::TaskSeed{.name = QStringLiteral("Task %1").arg(i),
                                         .note = QStringLiteral("A note that takes some room on the page")};
        });
        store.flush();
        objectstore::PersistentStore::waitForBackgroundChecks();
        clock->runPending();
    }
    ~Seeded() { foundation::setPrintSink(nullptr); }
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("Quillory.sqlite")); }

    QTemporaryDir dir;
    dispatch::VirtualClock *clock = processClock().get().get();
};

Seeded &seededStore(int taskCount)
{
    static std::map<int, std::unique_ptr<Seeded>> stores;
    auto &store = stores[taskCount];
    if (!store)
        store = std::make_unique<Seeded>(taskCount);
    return *store;
}

void BM_OpenExistingStore(benchmark::State &state)
{
    Seeded &seeded = seededStore(int(state.range(0)));
    for (auto _ : state) {
        CoreDataService store(nullptr, seeded.dir.path());
        benchmark::DoNotOptimize(store.persistentContainer().get());
        state.PauseTiming();
        objectstore::PersistentStore::waitForBackgroundChecks();
        seeded.clock->runPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenExistingStore)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BackgroundQuickCheck(benchmark::State &state)
{
    Seeded &seeded = seededStore(int(state.range(0)));
    CoreDataService store(nullptr, seeded.dir.path());
    auto persistent = store.persistentContainer()->persistentStore();
    objectstore::PersistentStore::waitForBackgroundChecks();
    for (auto _ : state) {
        std::optional<QString> problem;
        persistent->checkIntegrityInBackground([&](std::optional<QString> p) { problem = p; });
        objectstore::PersistentStore::waitForBackgroundChecks();
        seeded.clock->runPending();
        if (problem)
            state.SkipWithError("the check found a problem");
    }
}
BENCHMARK(BM_BackgroundQuickCheck)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the check started with the store does in the first two seconds at its own pace, the
// clock stepped a twentieth of a second at a time while this thread sleeps on the check: the
// pages it read, its turns, and the CPU time its thread spent (the timed figure).
void BM_QuickCheckInFirstTwoSeconds(benchmark::State &state)
{
    Seeded &seeded = seededStore(int(state.range(0)));
    double cpu = 0;
    std::int64_t pages = 0;
    int turns = 0;
    bool finished = false;
    for (auto _ : state) {
        CoreDataService store(nullptr, seeded.dir.path());
        const auto persistent = store.persistentContainer()->persistentStore();
        const auto check = persistent->integrityCheck();
        if (!check) {
            state.SkipWithError("no check was started");
            return;
        }
        check->waitUntilWaitingOrDone();
        for (int step = 0; step < 40; ++step) {
            seeded.clock->advance(0.05);
            check->waitUntilWaitingOrDone();
        }
        const double spent = check->cpuSeconds();
        state.SetIterationTime(spent);
        cpu += spent;
        pages = check->pagesRead();
        turns = check->turnsTaken();
        finished = check->isDone();
        state.PauseTiming();
        objectstore::PersistentStore::waitForBackgroundChecks();
        seeded.clock->runPending();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = cpu * 1e3 / double(state.iterations());
    state.counters["pages"] = double(pages);
    state.counters["turns"] = turns;
    state.counters["finished"] = finished ? 1 : 0;
}
BENCHMARK(BM_QuickCheckInFirstTwoSeconds)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_SalvageEveryRow(benchmark::State &state)
{
    Seeded &seeded = seededStore(int(state.range(0)));
    const QString target = seeded.dir.filePath(QStringLiteral("Salvaged.sqlite"));
    for (auto _ : state) {
        objectstore::Error error;
        const auto copied = objectstore::PersistentStore::salvage(QuilloryModel::shared(), seeded.path(), target, &error);
        if (!copied || *copied < state.range(0))
            state.SkipWithError("rows were not copied");
    }
}
BENCHMARK(BM_SalvageEveryRow)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
