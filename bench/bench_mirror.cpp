// The first sync of a store to a local CalDAV server, a sync of one change after it, and the
// requests an idle program makes, on Radicale and on Xandikos.
#include "mirror/CalDavClient.h"
#include "mirror/Mirror.h"
#include "mirror/MirrorState.h"
#include "mirror/MirrorStore.h"
#include "mirror/SyncEngine.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Paths.h"
#include "store/services/CoreDataService.h"
#include "support/RadicaleServer.h"
#include "support/XandikosServer.h"
#include "support/seeding/TaskSeed.h"

#include "bench/BenchStore.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <vector>

namespace {

// Server 0 is Radicale, 1 Xandikos.
std::unique_ptr<DavTestServer> makeServer(int which, benchmark::State &state)
{
    // Each way out with null has already marked the run as skipped with its reason, so a caller
    // only has to test the pointer and return.
    if (which == 0 ? !RadicaleServer::available() : !XandikosServer::available()) {
        state.SkipWithError("the server is not installed");
        return nullptr;
    }
    std::unique_ptr<DavTestServer> server;
    if (which == 0)
        server = std::make_unique<RadicaleServer>();
    else
        server = std::make_unique<XandikosServer>();
    if (!server->start()) {
        state.SkipWithError("the server did not start");
        return nullptr;
    }
    state.SetLabel(server->name().toStdString());
    return server;
}

// `count` tasks, a third of them with a date over the next two months; their ids.
std::vector<QUuid> seedTasks(BenchStore &store, int count)
{
    // A fixed base date gives every run the same tasks, one second apart in creation.
    const auto created = foundation::Date::fromSecondsSince1970(1.78e9);
    return testsupport::seedTasks(*store, count, [&](int i) {
        testsupport::TaskSeed task{.name = QStringLiteral("Task %1").arg(i), .created = created.addingTimeInterval(i)};
        // Only multiples of 3 get here, so the offset is 0, 3 and so on up to 57 days: task 63
        // gives 63 % 60 = 3 and is due three days after the base date.
        if (i % 3 == 0)
            task.due = created.addingTimeInterval(86400.0 * (i % 60));
        return task;
    });
}

// Takes the task count from range(0) and the server from range(1). An iteration builds its own
// server, store and mirror state with the timer paused, then runs the engine twice: once with all
// the tasks to send, once after a single rename.
void syncToServer(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const auto server = makeServer(int(state.range(1)), state);
        if (!server)
            return;
        BenchStore store;
        MirrorStore mirrorStore(store.service());
        auto mirrorState = MirrorState::open(QDir(store.directory()).filePath(QStringLiteral("Mirror.sqlite")), nullptr);
        const std::vector<QUuid> ids = seedTasks(store, count);
        CalDavClient client(server->url(), QStringLiteral("user"), QStringLiteral("secret"), 60000);
        SyncEngine engine(client, *mirrorState, mirrorStore, VTodoCodec(QStringLiteral("Europe/Berlin")));
        state.ResumeTiming();

        // The benchmark's own time spans both runs, so each run has a stopwatch of its own and is
        // reported as a separate counter, nanoseconds divided by 1e6 to give milliseconds.
        QElapsedTimer first;
        first.start();
        const auto outcome = engine.run();
        const double firstMs = double(first.nsecsElapsed()) / 1e6;

        state.PauseTiming();
        store->setName(ids.front(), QStringLiteral("renamed"));
        state.ResumeTiming();
        QElapsedTimer incremental;
        incremental.start();
        const auto again = engine.run();
        const double incrementalMs = double(incremental.nsecsElapsed()) / 1e6;
        // The rename is the only edit between the runs, so the second must send exactly one item;
        // any other count means it did not measure a one-change sync.
        if (!outcome.ok || !again.ok || again.sent != 1)
            state.SkipWithError("the sync failed");
        state.counters["first_sync_ms"] = firstMs;
        state.counters["one_change_ms"] = incrementalMs;
    }
}

// Runs what is due on the virtual clock, without moving its time, until the condition holds or 120
// real seconds have passed. The yield gives other threads a turn. The condition is asked once more
// at the end, so the result reflects the state on return.
bool waitUntil(dispatch::VirtualClock &clock, const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(120000);
    while (!done() && !deadline.hasExpired()) {
        clock.runPending();
        QThread::yieldCurrentThread();
    }
    return done();
}

// The requests of an idle program: the running mirror on the virtual clock, after its first
// pass over 100 tasks, for one idle minute and for one whole period (300 s); the passes run
// for real against the server.
void idle(benchmark::State &state)
{
    for (auto _ : state) {
        const auto server = makeServer(int(state.range(0)), state);
        if (!server)
            return;
        // Declared ahead of the store and the mirror, so the virtual clock is in place before they
        // are built and is destroyed after them.
        dispatch::ScopedVirtualClock clock;
        BenchStore store;
        seedTasks(store, 100);
        // The hook below holds a reference to this counter, so it must be declared before the
        // mirror in order to outlive it.
        std::atomic<int> requests{0};
        Mirror::Options options;
        options.statePath = QDir(store.directory()).filePath(QStringLiteral("Mirror.sqlite"));
        options.timeZoneId = QStringLiteral("Europe/Berlin");
        options.beforeRequest = [&](const QByteArray &) { ++requests; };
        Mirror mirror(store.service(), {server->url(), QStringLiteral("user")},
                      std::make_shared<FixedCredentials>(QStringLiteral("secret")), options);
        mirror.start();
        if (!waitUntil(*clock, [&] { return mirror.passesFinished() == 1; })) {
            state.SkipWithError("the first pass did not end");
            return;
        }
        // The first pass uploads the tasks; its requests are subtracted from both idle figures.
        const int afterFirst = requests;
        int passes = mirror.passesFinished();
        for (int s = 0; s < 60; ++s) {
            clock->advance(1);
            waitUntil(*clock, [&] { return mirror.passesFinished() == passes; });
        }
        const int minute = requests - afterFirst;
        const int passesInMinute = mirror.passesFinished() - passes;
        // The 60 seconds already stepped through plus these 240 make up the 300-second period.
        clock->advance(240);
        // A total, not an increase: the first pass and one periodic pass.
        passes = 2;
        waitUntil(*clock, [&] { return mirror.passesFinished() >= passes; });
        state.counters["idle_minute_requests"] = minute;
        state.counters["idle_minute_passes"] = passesInMinute;
        state.counters["idle_period_requests"] = requests - afterFirst;
        // Takes off the first pass; the figures for the period include the idle minute.
        state.counters["idle_period_passes"] = mirror.passesFinished() - 1;
    }
}

}  // namespace

BENCHMARK(idle)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The first sync is bound by the server (Radicale writes each resource to disk on its own:
    // about 47 s for 1,000 tasks), so by default it sends 100; --first_sync_tasks=1000 gives the
    // larger figure.
    int firstSyncTasks = 100;
    const QByteArray option("--first_sync_tasks=");
    int kept = 0;
    // Takes the program's own option out of argv before Qt and the benchmark library read it. A
    // value that is not a positive number leaves the default of 100, and the option is still
    // removed.
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (i > 0 && argument.startsWith(option)) {
            bool ok = false;
            const int n = argument.mid(option.size()).toInt(&ok);
            if (ok && n > 0)
                firstSyncTasks = n;
            continue;
        }
        // Closes the gaps in place: kept never exceeds i, so no unread argument is overwritten.
        // With the option at index 1 of three arguments, the last moves to index 1 and argc
        // becomes 2.
        argv[kept++] = argv[i];
    }
    argc = kept;
    // Registered here rather than by the macro because the task count is known only once the
    // command line has been read.
    benchmark::RegisterBenchmark("sync", syncToServer)
        ->Args({firstSyncTasks, 0})
        ->Args({firstSyncTasks, 1})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    // Declared before the application, so the temporary home is deleted after it is gone.
    QTemporaryDir home;
    foundation::Paths::setHomeOverride(home.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
