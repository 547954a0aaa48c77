// One keystroke in the home column's search field: from the changed text to the redrawn result
// table (fetch, completed-match count, sections, visible rows laid out), with 10k and 100k tasks
// in the store, 2% of them matching.
#include "modules/home/search/SearchAssembly.h"
#include "modules/home/search/SearchModuleInput.h"
#include "modules/home/search/SearchViewController.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/presentation/Window.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/CoreDataService.h"
#include "store/services/ITasksTrackingService.h"
#include "store/model/List.h"
#include "store/model/Task.h"
#include "store/services/TasksService.h"
#include "store/services/UserService.h"

#include "bench/SizedFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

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
        foundation::Paths::setHomeOverride(dir.path());
        foundation::setPrintSink([](const QString &) {});
        kit::ViewAnimation::setAnimationsInstant(true);
        store = std::make_shared<CoreDataService>(nullptr, dir.path());
        const auto tasks = std::make_shared<TasksService>(store, std::make_shared<NoTracking>());
        const auto ctx = store->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] {
            const auto now = dispatch::now();
            std::vector<std::shared_ptr<List>> lists;
            for (int l = 0; l < 20; ++l) {
                auto list = ctx->insert<List>();
                list->setListId(QUuid::createUuid());
                list->setName(QStringLiteral("List %1").arg(l));
                list->setCreatedDate(now);
                list->setDisplayOrderDate(now);
                list->setSyncDate(now);
                lists.push_back(list);
            }
            for (int i = 0; i < taskCount; ++i) {
                auto task = ctx->insert<Task>();
                task->setTaskId(QUuid::createUuid());
                task->setName(i % 50 == 0 ? QStringLiteral("Café order %1").arg(i) : QStringLiteral("Task %1").arg(i));
                task->setIsDone(i % 7 == 0);
                task->setCreatedDate(now);
                task->setSyncDate(now);
                task->setDisplayOrderDate(now);
                task->setTodayDisplayOrderDate(now);
                if (i % 3 != 0)
                    task->setList(lists[std::size_t(i % 20)]);
            }
            ctx->save();
        });
        drain();
        auto assembly = std::make_shared<SearchAssembly>(nullptr, nullptr, store, std::make_shared<NoSearchTracking>(), tasks, nullptr,
                                                         std::make_shared<UserService>());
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

    void drain()
    {
        store->persistentContainer()->persistentStore()->writerQueue().sync([] {});
        clock->runPending();
    }

    QTemporaryDir dir;
    dispatch::ScopedVirtualClock clock;
    std::shared_ptr<CoreDataService> store;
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
