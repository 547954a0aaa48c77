// Completing a task through the task service, from the call until the change is saved and has
// reached the view context, with 10k and 100k tasks in the store.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "store/services/CoreDataService.h"
#include "store/services/ITasksTrackingService.h"
#include "store/services/TasksService.h"

#include "bench/BenchStore.h"
#include "bench/SizedFixture.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <vector>

namespace {

class NoTracking : public ITasksTrackingService {
public:
    void trackCompleteTask(const std::optional<QVariantMap> &) const override {}
};

struct Fixture {
    explicit Fixture(int taskCount)
    {
        foundation::Paths::setHomeOverride(store.directory());
        foundation::setPrintSink([](const QString &) {});
        service = std::make_shared<TasksService>(store.service(), std::make_shared<NoTracking>());
        const auto now = dispatch::now();
        ids = testsupport::seedTasks(*store, taskCount, [&](int i) {
            return testsupport::TaskSeed{.name = QStringLiteral("Task %1").arg(i), .due = now.addingTimeInterval(3600.0 * (i % 240))};
        });
        store.drain(*clock);
    }
    ~Fixture() { foundation::setPrintSink(nullptr); }

    dispatch::ScopedVirtualClock clock;
    BenchStore store;
    std::shared_ptr<TasksService> service;
    std::vector<QUuid> ids;
    // Runs that share the store go on through its tasks, so each completes one still open.
    std::size_t next = 0;
};

SizedFixture<Fixture> sharedFixture;

void BM_CompleteTask(benchmark::State &state)
{
    Fixture &fixture = sharedFixture.of(int(state.range(0)));
    for (auto _ : state) {
        const QUuid &id = fixture.ids[fixture.next++ % fixture.ids.size()];
        fixture.service->setDone(nullptr, true, id);
        fixture.store.drain(*fixture.clock);
    }
}

}  // namespace

BENCHMARK(BM_CompleteTask)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedFixture.release();
    return 0;
}
