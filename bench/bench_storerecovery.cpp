// What the start costs with 10k and 100k tasks in the store: opening an existing file (the
// first read of persistentContainer, on the main thread), the background quick check that
// follows it (on its own queue), and salvaging every row of the file into a new one.
#include "platform/dispatch/SerialQueue.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/CoreDataService.h"
#include "store/model/QuilloryModel.h"
#include "store/model/Task.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

struct Seeded {
    explicit Seeded(int taskCount)
    {
        foundation::Paths::setHomeOverride(dir.path());
        foundation::setPrintSink([](const QString &) {});
        auto store = std::make_unique<CoreDataService>(nullptr, dir.path());
        const auto ctx = store->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] {
            const auto now = dispatch::now();
            for (int i = 0; i < taskCount; ++i) {
                auto task = ctx->insert<Task>();
                task->setTaskId(QUuid::createUuid());
                task->setName(QStringLiteral("Task %1").arg(i));
                task->setNote(QStringLiteral("A note that takes some room on the page"));
                task->setCreatedDate(now);
                task->setSyncDate(now);
                task->setDisplayOrderDate(now);
                task->setTodayDisplayOrderDate(now);
            }
            ctx->save();
        });
        store->persistentContainer()->persistentStore()->writerQueue().sync([] {});
        objectstore::PersistentStore::waitForBackgroundChecks();
        clock->runPending();
    }
    ~Seeded() { foundation::setPrintSink(nullptr); }
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("Quillory.sqlite")); }

    QTemporaryDir dir;
    dispatch::ScopedVirtualClock clock;
};

void BM_OpenExistingStore(benchmark::State &state)
{
    Seeded seeded(int(state.range(0)));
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
    Seeded seeded(int(state.range(0)));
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

void BM_SalvageEveryRow(benchmark::State &state)
{
    Seeded seeded(int(state.range(0)));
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
