// Completing a task through the task service, from the call until the change is saved and has
// reached the view context, with 10k and 100k tasks in the store.
#include "platform/dispatch/SerialQueue.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/CoreDataService.h"
#include "store/services/ITasksTrackingService.h"
#include "store/model/Task.h"
#include "store/services/TasksService.h"

#include "bench/SizedFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <vector>

namespace {

class NoTracking : public ITasksTrackingService {
public:
    void trackCompleteTask(const std::optional<QVariantMap> &) const override {}
};

struct Fixture {
    explicit Fixture(int taskCount)
    {
        foundation::Paths::setHomeOverride(dir.path());
        foundation::setPrintSink([](const QString &) {});
        store = std::make_shared<CoreDataService>(nullptr, dir.path());
        service = std::make_shared<TasksService>(store, std::make_shared<NoTracking>());
        const auto ctx = store->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] {
            const auto now = dispatch::now();
            for (int i = 0; i < taskCount; ++i) {
                auto task = ctx->insert<Task>();
                const QUuid id = QUuid::createUuid();
                task->setTaskId(id);
                task->setName(QStringLiteral("Task %1").arg(i));
                task->setCreatedDate(now);
                task->setSyncDate(now);
                task->setDisplayOrderDate(now);
                task->setTodayDisplayOrderDate(now);
                task->setReminderDate(now.addingTimeInterval(3600.0 * (i % 240)));
                ids.push_back(id);
            }
            ctx->save();
        });
        drain();
    }
    ~Fixture() { foundation::setPrintSink(nullptr); }

    void drain()
    {
        store->persistentContainer()->persistentStore()->writerQueue().sync([] {});
        clock->runPending();
    }

    QTemporaryDir dir;
    dispatch::ScopedVirtualClock clock;
    std::shared_ptr<CoreDataService> store;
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
        fixture.drain();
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
