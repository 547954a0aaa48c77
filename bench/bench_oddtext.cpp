// Every list screen over a store with odd names (a few 1 MB names and names of 10,000 combining
// marks, a list named with 1 MB) against the same store with plain names. Each round starts a
// fresh process of this program per store: it launches the program as its main does (Home and
// Today), then opens the Inbox, a list and the calendar, and reports the time of its own work
// for each screen, from the request to the painted window, with animations instant. The
// counters give the extra milliseconds odd names cost on each screen.
#include "modules/home/home/HomeViewController.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/presentation/Window.h"
#include "app/AppDelegate.h"
#include "app/SceneManifestEntries.h"
#include "shell/core/CompositionRoot.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "ui/navigation/KitViewHierarchy.h"
#include "ui/packs/FeatherIconPacks.h"

#include "bench/BenchStore.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

// One executable plays both sides, and the flag below on the command line picks the measured one.
// The parent seeds two homes once each, then in every round runs one child per home through
// measure() and averages what they report. A child finds its store through QUILLORY_HOME, gets the
// list's id as an argument, visits the four screens in a fixed order and prints one line for each.
// Timing is done inside the child, so process start and the pipe stay out of the counters. That
// printed text is the only link between the two sides, so its format and screen names must stay in
// step.
const char *const childMode = "--bench-oddtext-child";
// These must match the names runChild() prints: measure() only checks that it got this many
// distinct names, and the benchmark then looks each one up with at(), which throws on a name that
// is absent.
const QStringList screens{QStringLiteral("start"), QStringLiteral("inbox"), QStringLiteral("list"), QStringLiteral("calendar")};

// ---------------------------------------------------------------- the measured process

void drain()
{
    // Handlers may post further events, so several passes are made; the fixed count still ends the
    // loop if something keeps posting.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Expects a timer started just before the request. Pending events run ahead of the repaint so that
// both costs land in the figure, and nanoseconds over 1e6 give milliseconds: 12,500,000 becomes
// 12.5.
double paintAndTime(QElapsedTimer &timer)
{
    drain();
    for (const auto &w : kit::Application::shared().windows())
        w->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Returns 1 if the launch fails or the calendar button cannot be reached; measure() then finds
// fewer than four screens and gives up on the round.
int runChild(int argc, char **argv, const QString &listId)
{
    QCoreApplication::setApplicationName(QStringLiteral("quillory"));
    CompositionRoot::shared().installIconPacks(std::make_shared<FeatherIconPacks>());
    CompositionRoot::shared().installViewHierarchy(std::make_shared<KitViewHierarchy>());
    SceneManifestEntries::install();
    QApplication app(argc, argv);
    kit::Font::registerBundledFonts();
    kit::ViewAnimation::setAnimationsInstant(true);

    // Started after QApplication and the fonts are set up, so "start" covers the launch and its
    // first paint only.
    QElapsedTimer timer;
    timer.start();
    kit::Application::LaunchConfiguration configuration;
    // Just the program's name is passed on, which keeps the child flag and the list id out of the
    // launch.
    configuration.arguments = QStringList{QStringLiteral("quillory")};
    configuration.delegateFactory = [] { return std::make_shared<AppDelegate>(); };
    if (kit::Application::shared().launch(configuration) != kit::Application::LaunchResult::launched)
        return 1;
    std::printf("screen start %.3f\n", paintAndTime(timer));

    timer.restart();
    kit::Application::shared().openURLs({QStringLiteral("quillory://inboxList")});
    std::printf("screen inbox %.3f\n", paintAndTime(timer));

    timer.restart();
    kit::Application::shared().openURLs({QStringLiteral("quillory://list?listId=") + listId});
    std::printf("screen list %.3f\n", paintAndTime(timer));

    // This lookup comes before the timer restarts, so it counts towards no screen.
    const auto split = std::dynamic_pointer_cast<kit::SplitViewController>(kit::Application::shared().rootVC());
    const auto home = split && !split->viewControllers().empty()
                          ? std::dynamic_pointer_cast<HomeViewController>(split->viewControllers().front())
                          : nullptr;
    if (!home || !home->calendarButton)
        return 1;
    timer.restart();
    home->calendarButton->sendActions(kit::ControlEvent::touchUpInside);
    std::printf("screen calendar %.3f\n", paintAndTime(timer));
    // Output to a pipe is buffered and _exit() does not flush it, so without this the parent could
    // miss the lines. _exit() also skips destructors, leaving teardown out of the run.
    std::fflush(stdout);
    ::_exit(0);
}

// ---------------------------------------------------------------- the parent's side

// 200 tasks in the Inbox, a list and on today's date; with `odd`, ten of them carry a 1 MB name
// or a letter under 10,000 combining marks, and the list's own name is 1 MB.
struct SeededHome {
    explicit SeededHome(bool odd)
    {
        foundation::Paths::setHomeOverride(home.path());
        const QString directory = foundation::Paths::appGroupContainer(QString::fromLatin1(CoreDataService::appGroupIdentifier));
        BenchStore store(directory);
        QString megabyte;
        megabyte.reserve(1 << 20);
        // Appends 18 characters at a time until the limit is reached: 58,255 rounds give 1,048,590
        // characters, slightly over 1 MB.
        while (megabyte.size() < (1 << 20))
            megabyte += QStringLiteral("lorem ipsum dolor ");
        const QString marks = QStringLiteral("a") + QString(10000, QChar(0x0301));
        const QUuid list = testsupport::seedList(*store, odd ? megabyte : QStringLiteral("Errands"));
        listId = foundation::uuidString(list);
        const auto now = dispatch::now();
        const auto noon = AppCalendar::current().startOfDay(now).addingTimeInterval(12 * 3600);
        testsupport::seedTasks(*store, 200, [&](int i) {
            testsupport::TaskSeed task{.name = QStringLiteral("Task number %1").arg(i), .created = now.addingTimeInterval(i)};
            // i = 0, 40, 80, 120 and 160 take the 1 MB name; 20, 60, 100, 140 and 180 take the
            // marks.
            if (odd && i % 20 == 0)
                task.name = (i / 20) % 2 ? marks : megabyte;
            // The hundred odd values of i go in the list; the odd names, all on even values, stay
            // outside it.
            if (i % 2)
                task.listId = list;
            // Of the ten odd names, those at 0, 60, 120 and 180 are due today, two of each kind.
            if (i % 3 == 0)
                task.due = noon;
            return task;
        });
        store.flush();
        foundation::Paths::setHomeOverride(QString());
    }

    QTemporaryDir home;
    QString listId;
};

// Builds each home on first use and keeps it until the process ends, so all rounds read the same
// store and the temporary directories outlive every child.
SeededHome &seeded(bool odd)
{
    static std::map<bool, std::unique_ptr<SeededHome>> homes;
    auto &home = homes[odd];
    if (!home)
        home = std::make_unique<SeededHome>(odd);
    return *home;
}

// Gives a time for each screen, or nothing if the child stopped early or ran past the ten-minute
// deadline.
std::optional<std::map<QString, double>> measure(const SeededHome &home)
{
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLORY_HOME"), home.home.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childMode), home.listId});
    std::map<QString, double> times;
    const QDeadlineTimer deadline(600000);
    while (times.size() < std::size_t(screens.size()) && !deadline.hasExpired()) {
        // Lines already buffered are taken before waiting, since no new data may follow them. The
        // floor of 1 ms keeps the timeout positive; a negative one would wait without limit.
        if (!process.canReadLine() && !process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        while (process.canReadLine()) {
            const QList<QByteArray> fields = process.readLine().trimmed().split(' ');
            // Other output on stdout is passed over. "screen list 41.250" stores 41.25 under
            // "list".
            if (fields.size() == 3 && fields[0] == "screen")
                times[QString::fromLatin1(fields[1])] = fields[2].toDouble();
        }
    }
    // Even with the deadline used up, the child gets a second to leave by itself before it is
    // killed.
    if (!process.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1000))))
        process.kill();
    if (times.size() != std::size_t(screens.size())) {
        std::fputs(process.readAllStandardError().constData(), stderr);
        return std::nullopt;
    }
    return times;
}

void BM_ListScreensWithOddNames(benchmark::State &state)
{
    auto &plain = seeded(false);
    auto &odd = seeded(true);
    std::map<QString, double> plainTotal;
    std::map<QString, double> oddTotal;
    int rounds = 0;
    for (auto _ : state) {
        const auto p = measure(plain);
        const auto o = measure(odd);
        if (!p || !o) {
            state.SkipWithError("a screen did not open");
            return;
        }
        for (const QString &screen : screens) {
            plainTotal[screen] += p->at(screen);
            oddTotal[screen] += o->at(screen);
        }
        ++rounds;
    }
    double worst = 0;
    for (const QString &screen : screens) {
        // With totals of 330 ms and 300 ms over three rounds, the extra is 10 ms. It can be
        // negative when noise favours the odd store, but worst starts at 0 and never drops below
        // it.
        const double extra = (oddTotal[screen] - plainTotal[screen]) / rounds;
        state.counters[(screen + QStringLiteral("_extra_ms")).toStdString()] = extra;
        state.counters[(screen + QStringLiteral("_plain_ms")).toStdString()] = plainTotal[screen] / rounds;
        worst = std::max(worst, extra);
    }
    state.counters["worst_extra_ms"] = worst;
}
// The iteration count is fixed because every iteration launches two processes. The time in the
// table is that whole round; the screens' own times are in the counters.
BENCHMARK(BM_ListScreensWithOddNames)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // The child branch must come before the QApplication below, as runChild() creates its own and
    // a process may hold only one. The bound i + 1 < argc ensures that a list id follows the flag.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], childMode) == 0)
            return runChild(argc, argv, QString::fromLocal8Bit(argv[i + 1]));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
