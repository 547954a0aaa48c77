// Cold start to the first painted window, and the memory the window holds with Today open, at
// 0, 10,000 and 100,000 tasks. Each round starts a fresh process of this program: one launches
// the way the program's main does (store, services, analytics, registration, the scene's split
// view with Home and Today), the other is a bare Qt window listing the same task names read
// straight from the file. The parent times each from the start of the process to its report
// of the first paint; the counters give both times (ms) or both memory figures (MB) and the
// ratio.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Paths.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/presentation/Window.h"
#include "app/AppDelegate.h"
#include "app/SceneManifestEntries.h"
#include "bench/BareListWindow.h"
#include "bench/BenchStore.h"
#include "shell/core/CompositionRoot.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "ui/navigation/KitViewHierarchy.h"
#include "ui/packs/FeatherIconPacks.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

const char *const programMode = "--bench-launch-program";
const char *const bareMode = "--bench-launch-bare";
const char *const settleFlag = "--bench-settle";
// Seeds a home with a store of N tasks and exits, for profiling one launch mode by hand:
//   bench_startup --bench-seed HOME N
//   QUILLORY_HOME=HOME valgrind --tool=callgrind bench_startup --bench-launch-program
const char *const seedMode = "--bench-seed";

// ---------------------------------------------------------------- the measured processes

// VmRSS and VmHWM of this process, in kB.
std::pair<long, long> residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    long rss = 0;
    long hwm = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 2 && fields[0] == "VmRSS:")
                rss = fields[1].toLong();
            else if (fields.size() >= 2 && fields[0] == "VmHWM:")
                hwm = fields[1].toLong();
        }
    return {rss, hwm};
}

// Tells the parent the window is painted; with `settle`, lets the launch's background work and
// deferred events run out first and adds the memory it then holds. Leaves without tearing down:
// only the way up is measured.
[[noreturn]] void reportAndLeave(bool settle)
{
    std::printf("painted\n");
    std::fflush(stdout);
    if (settle) {
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        dispatch::Queue::global(dispatch::QualityOfService::userInteractive).sync([] {});
        QCoreApplication::processEvents();
    }
    const auto [rss, hwm] = residentKb();
    std::printf("memory %ld %ld\n", rss, hwm);
    std::fflush(stdout);
    ::_exit(0);
}

// The program's own launch, as its main sets it up, over the store under QUILLORY_HOME.
int launchProgram(int argc, char **argv, bool settle)
{
    QCoreApplication::setApplicationName(QStringLiteral("quillory"));
    CompositionRoot::shared().installIconPacks(std::make_shared<FeatherIconPacks>());
    CompositionRoot::shared().installViewHierarchy(std::make_shared<KitViewHierarchy>());
    SceneManifestEntries::install();
    QApplication app(argc, argv);
    kit::Font::registerBundledFonts();
    kit::Application::LaunchConfiguration configuration;
    configuration.arguments = QCoreApplication::arguments();
    configuration.delegateFactory = [] { return std::make_shared<AppDelegate>(); };
    if (kit::Application::shared().launch(configuration) != kit::Application::LaunchResult::launched)
        return 1;
    const auto windows = kit::Application::shared().windows();
    if (windows.empty())
        return 1;
    windows.front()->repaint();
    reportAndLeave(settle);
}

// A window of one list widget with every task's name, read from the store's file with SQLite.
int launchBare(int argc, char **argv, const QString &storeFile, bool settle)
{
    QApplication app(argc, argv);
    BareListWindow window(storeFile);
    window.show();
    window.repaint();
    std::printf("rows %d\n", window.rows());
    reportAndLeave(settle);
}

// ---------------------------------------------------------------- the parent's side

// A home with a store of `count` tasks: 300 due today, 100 overdue, the rest over the coming
// two months.
struct SeededHome {
    explicit SeededHome(int count)
    {
        foundation::Paths::setHomeOverride(home.path());
        const QString directory = foundation::Paths::appGroupContainer(QString::fromLatin1(CoreDataService::appGroupIdentifier));
        storeFile = QDir(directory).filePath(QString::fromLatin1(CoreDataService::storeFileName));
        BenchStore store(directory);
        const auto now = dispatch::now();
        const auto morning = AppCalendar::current().startOfDay(now).addingTimeInterval(8 * 3600);
        testsupport::seedTasks(*store, count, [&](int i) {
            testsupport::TaskSeed task{.name = QStringLiteral("Task number %1").arg(i), .created = now.addingTimeInterval(i)};
            if (i < 300)
                task.due = morning.addingTimeInterval(60.0 * i);
            else if (i < 400)
                task.due = morning.addingTimeInterval(-86400.0 * (1 + i % 5));
            else
                task.due = morning.addingTimeInterval(86400.0 * (1 + i % 60));
            return task;
        });
        store.flush();
        foundation::Paths::setHomeOverride(QString());
    }

    QTemporaryDir home;
    QString storeFile;
};

// Copies the files under `from` into `to` (made if missing).
bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

SeededHome &seeded(int count)
{
    static std::map<int, std::unique_ptr<SeededHome>> homes;
    auto &home = homes[count];
    if (!home)
        home = std::make_unique<SeededHome>(count);
    return *home;
}

struct Launch {
    double ms = 0;
    double rssMb = 0;
    double hwmMb = 0;
    long rows = -1;
};

// Starts this program in one of its launch modes and reads its reports.
std::optional<Launch> launch(const QStringList &arguments, const SeededHome &home)
{
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLORY_HOME"), home.home.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);

    Launch result;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), arguments);
    const QDeadlineTimer deadline(120000);
    bool painted = false;
    bool measured = false;
    while (!measured && !deadline.hasExpired()) {
        if (!process.canReadLine() && !process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (process.canReadLine()) {
            const QList<QByteArray> fields = process.readLine().trimmed().split(' ');
            if (fields[0] == "painted" && !painted) {
                result.ms = double(timer.nsecsElapsed()) / 1e6;
                painted = true;
            } else if (fields[0] == "rows" && fields.size() == 2) {
                result.rows = fields[1].toLong();
            } else if (fields[0] == "memory" && fields.size() == 3) {
                result.rssMb = fields[1].toDouble() / 1024.0;
                result.hwmMb = fields[2].toDouble() / 1024.0;
                measured = true;
            }
        }
    }
    if (!process.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1000))))
        process.kill();
    if (!painted || !measured || process.exitCode() != 0) {
        // Qt's chatter is kept out of the table; a launch that failed shows what it said.
        std::fputs(process.readAllStandardError().constData(), stderr);
        return std::nullopt;
    }
    return result;
}

void BM_ColdStartToFirstPaint(benchmark::State &state)
{
    const int count = int(state.range(0));
    auto &home = seeded(count);
    double programTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        const auto program = launch({QString::fromLatin1(programMode)}, home);
        const auto bare = launch({QString::fromLatin1(bareMode), home.storeFile}, home);
        if (!program || !bare) {
            state.SkipWithError(program ? "the bare window did not start" : "the program did not start");
            return;
        }
        if (bare->rows != count) {
            state.SkipWithError("the bare window could not read the store's task names");
            return;
        }
        programTotal += program->ms;
        bareTotal += bare->ms;
        state.SetIterationTime(program->ms / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["program_ms"] = programTotal / n;
    state.counters["bare_qt_ms"] = bareTotal / n;
    state.counters["ratio"] = bareTotal > 0 ? programTotal / bareTotal : 0;
}
BENCHMARK(BM_ColdStartToFirstPaint)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Resident memory once the launch has settled with Home and Today shown, and its peak on the
// way (what the kernel reports), against the bare window holding every name. The empty store
// gives what Qt and the program hold before any task.
void BM_ResidentMemoryWithTodayOpen(benchmark::State &state)
{
    const int count = int(state.range(0));
    auto &home = seeded(count);
    Launch program;
    Launch bare;
    for (auto _ : state) {
        const auto p = launch({QString::fromLatin1(programMode), QString::fromLatin1(settleFlag)}, home);
        const auto b = launch({QString::fromLatin1(bareMode), home.storeFile, QString::fromLatin1(settleFlag)}, home);
        if (!p || !b) {
            state.SkipWithError(p ? "the bare window did not start" : "the program did not start");
            return;
        }
        program = *p;
        bare = *b;
        state.SetIterationTime(p->ms / 1000.0);
    }
    state.counters["program_rss_mb"] = program.rssMb;
    state.counters["program_peak_mb"] = program.hwmMb;
    state.counters["bare_qt_rss_mb"] = bare.rssMb;
    state.counters["bare_qt_peak_mb"] = bare.hwmMb;
    state.counters["ratio"] = bare.rssMb > 0 ? program.rssMb / bare.rssMb : 0;
}
BENCHMARK(BM_ResidentMemoryWithTodayOpen)->Arg(0)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 2 && qstrcmp(argv[1], programMode) == 0)
        return launchProgram(argc, argv, argc >= 3 && qstrcmp(argv[2], settleFlag) == 0);
    if (argc >= 3 && qstrcmp(argv[1], bareMode) == 0)
        return launchBare(argc, argv, QString::fromLocal8Bit(argv[2]), argc >= 4 && qstrcmp(argv[3], settleFlag) == 0);

    QApplication app(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], seedMode) == 0) {
        auto home = std::make_unique<SeededHome>(QString::fromLocal8Bit(argv[3]).toInt());
        const QString target = QString::fromLocal8Bit(argv[2]);
        const bool copied = copyTree(home->home.path(), target);
        std::printf("%s\n", copied ? "seeded" : "could not copy the seeded home");
        return copied ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
