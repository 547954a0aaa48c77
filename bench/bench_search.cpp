// One keystroke in the home column's search field: from the changed text to the redrawn result
// table (fetch, completed-match count, sections, visible rows laid out), with 10k and 100k tasks
// in the store, 2% of them matching.
#include "modules/home/search/SearchAssembly.h"
#include "modules/home/search/SearchModuleInput.h"
#include "modules/home/search/SearchViewController.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/presentation/Window.h"
#include "store/services/CoreDataService.h"
#include "store/services/ITasksTrackingService.h"
#include "store/services/TasksService.h"
#include "store/services/UserService.h"

#include "bench/BenchStore.h"
#include "bench/SizedFixture.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <vector>

namespace {

class NoTracking : public ITasksTrackingService {
public:
    void trackCompleteTask(const std::optional<QVariantMap> &) const override {}
};

class NoSearchTracking : public ISearchTrackingService {
public:
    void trackScreenShown(const QString &) const override {}
};

struct Fixture {
    explicit Fixture(int taskCount)
    {
        foundation::Paths::setHomeOverride(store.directory());
        foundation::setPrintSink([](const QString &) {});
        kit::ViewAnimation::setAnimationsInstant(true);
        const auto tasks = std::make_shared<TasksService>(store.service(), std::make_shared<NoTracking>());
        std::vector<QUuid> lists;
        for (int l = 0; l < 20; ++l)
            lists.push_back(testsupport::seedList(*store, QStringLiteral("List %1").arg(l)));
        testsupport::seedTasks(*store, taskCount, [&](int i) {
            testsupport::TaskSeed task{.name = i % 50 == 0 ? QStringLiteral("Café order %1").arg(i) : QStringLiteral("Task %1").arg(i),
                                       .isDone = i % 7 == 0};
            if (i % 3 != 0)
                task.listId = lists[std::size_t(i % 20)];
            return task;
        });
        drain();
        auto assembly = std::make_shared<SearchAssembly>(nullptr, nullptr, store.service(), std::make_shared<NoSearchTracking>(), tasks,
                                                         nullptr, std::make_shared<UserService>());
        search = std::dynamic_pointer_cast<SearchViewController>(
            assembly->build(std::make_shared<SearchModuleInput>(), ModulePresentationStyle::child));
        window.resize(625, 800);
        window.setRootViewController(search);
        window.makeKeyAndVisible();
        search->view()->layoutIfNeeded();
    }
    ~Fixture()
    {
        foundation::setPrintSink(nullptr);
        kit::ViewAnimation::setAnimationsInstant(false);
    }

    void drain() { store.drain(*clock); }

    dispatch::ScopedVirtualClock clock;
    BenchStore store;
    kit::Window window;
    std::shared_ptr<SearchViewController> search;
};

// Shared by the benchmarks below at each size.
SizedFixture<Fixture> sharedFixture;

void BM_SearchKeystroke(benchmark::State &state)
{
    Fixture &fixture = sharedFixture.of(int(state.range(0)));
    // "caf" then "cafe", as typed: each step is one keystroke's work.
    const QString texts[] = {QStringLiteral("caf"), QStringLiteral("cafe")};
    std::size_t next = 0;
    for (auto _ : state) {
        fixture.search->search(texts[next++ % 2]);
        fixture.search->view()->layoutIfNeeded();
        fixture.search->tableView->layoutIfNeeded();
    }
    state.counters["rows"] = double(fixture.search->tasksFRC->fetchedObjects().size());
}

// The parts of a keystroke, to see where the time goes.
void BM_SearchFetchOnly(benchmark::State &state)
{
    Fixture &fixture = sharedFixture.of(int(state.range(0)));
    const QString texts[] = {QStringLiteral("caf"), QStringLiteral("cafe")};
    std::size_t next = 0;
    for (auto _ : state)
        fixture.search->fetchTasks(texts[next++ % 2], true);
}

void BM_SearchCountOnly(benchmark::State &state)
{
    Fixture &fixture = sharedFixture.of(int(state.range(0)));
    const QString texts[] = {QStringLiteral("caf"), QStringLiteral("cafe")};
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.search->countCompletedMatches(texts[next++ % 2]));
}

}  // namespace

BENCHMARK(BM_SearchFetchOnly)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchCountOnly)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
// 100k first: it shares the store of the two above.
BENCHMARK(BM_SearchKeystroke)
    ->Arg(100'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedFixture.release();
    return 0;
}
