// The first sync of a store to a local CalDAV server, and a sync of one change after it.
#include "mirror/CalDavClient.h"
#include "mirror/MirrorState.h"
#include "mirror/MirrorStore.h"
#include "mirror/SyncEngine.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Uuid.h"
#include "store/CoreDataService.h"
#include "support/RadicaleServer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

void sync(benchmark::State &state)
{
    const int count = int(state.range(0));
    if (!RadicaleServer::available()) {
        state.SkipWithError("radicale is not installed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        RadicaleServer server;
        if (!server.start()) {
            state.SkipWithError("radicale did not start");
            return;
        }
        QTemporaryDir dir;
        auto store = std::make_shared<CoreDataService>(nullptr, dir.path());
        MirrorStore mirrorStore(store);
        auto mirrorState = MirrorState::open(dir.filePath(QStringLiteral("Mirror.sqlite")), nullptr);
        MirrorStore::Changes seed;
        const auto created = foundation::Date::fromSecondsSince1970(1.78e9);
        for (int i = 0; i < count; ++i) {
            TaskRecord t;
            t.taskId = foundation::makeUuid();
            t.name = QStringLiteral("Task %1").arg(i);
            t.createdDate = t.displayOrderDate = t.todayDisplayOrderDate = created.addingTimeInterval(i);
            if (i % 3 == 0)
                t.reminderDate = created.addingTimeInterval(86400.0 * (i % 60));
            seed.upsertTasks.push_back(t);
        }
        mirrorStore.apply(seed);
        CalDavClient client(server.url(), QStringLiteral("user"), QStringLiteral("secret"), 60000);
        SyncEngine engine(client, *mirrorState, mirrorStore, VTodoCodec(QStringLiteral("Europe/Berlin")));
        state.ResumeTiming();

        QElapsedTimer first;
        first.start();
        const auto outcome = engine.run();
        const double firstMs = double(first.nsecsElapsed()) / 1e6;

        state.PauseTiming();
        store->setName(seed.upsertTasks.front().taskId, QStringLiteral("renamed"));
        state.ResumeTiming();
        QElapsedTimer incremental;
        incremental.start();
        const auto again = engine.run();
        const double incrementalMs = double(incremental.nsecsElapsed()) / 1e6;
        if (!outcome.ok || !again.ok || again.sent != 1)
            state.SkipWithError("the sync failed");
        state.counters["first_sync_ms"] = firstMs;
        state.counters["one_change_ms"] = incrementalMs;
    }
}

}  // namespace

// Radicale writes each resource to disk on its own, so a first sync of 10k takes about half an
// hour there; 1k shows the shape.
BENCHMARK(sync)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QTemporaryDir home;
    foundation::Paths::setHomeOverride(home.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
