// The list actions a user repeats, each from the user's act to the redrawn rows and through the
// real store file, at 1k, 10k and 100k tasks in one user list (2% of them named "Café order …"
// for search): opening the list, one tick, one drag reorder, one search keystroke, and a change
// saved by another context while the list is open.
#include "modules/home/search/SearchAssembly.h"
#include "modules/home/search/SearchModuleInput.h"
#include "modules/home/search/SearchViewController.h"
#include "modules/tasklists/list/ListAssembly.h"
#include "modules/tasklists/list/ListModuleInput.h"
#include "modules/tasklists/list/ListViewController.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/text/Font.h"
#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "shell/core/StateRestorationService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "store/services/CoreDataService.h"
#include "store/services/ITasksTrackingService.h"
#include "store/services/ListService.h"
#include "store/services/ListSettingsService.h"
#include "store/services/LocalNotificationsService.h"
#include "store/model/Task.h"
#include "store/services/TasksService.h"
#include "store/services/UserService.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TaskRowWarmUp.h"

#include "bench/BenchStore.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

namespace {

// The one virtual clock of the run, installed by main for every store.
dispatch::VirtualClock *theClock = nullptr;

class Quiet final : public IFirebaseTrackingService,
                    public IAmplitudeTrackingService,
                    public ITasksTrackingService,
                    public ISearchTrackingService {
public:
    void configure() override {}
    void logScreenView(const QString &, const std::optional<QString> &) override {}
    void logEvent(const QString &, const std::optional<QVariantMap> &) override {}
    void incrementCompletedTasksCount() override {}
    void incrementCreatedTasksCount() override {}
    void incrementCreatedListsCount() override {}
    void setCohortDate() override {}
    void trackCompleteTask(const std::optional<QVariantMap> &) const override {}
    void trackScreenShown(const QString &) const override {}
};

// One store file with `count` tasks in the user list "Bench", its screens' assemblies and a
// virtual clock, so the 0.2 s of a tick pass without waiting.
struct LargeList {
    explicit LargeList(int count)
        : notifications(std::make_shared<LocalNotificationsService>(std::make_shared<usernotifications::RecordingNotificationCenter>())),
          store(notifications)
    {
        listId = testsupport::seedList(*store, QStringLiteral("Bench"));
        const auto start = dispatch::now().addingTimeInterval(-double(count));
        const auto ids = testsupport::seedTasks(*store, count, [&](int i) {
            return testsupport::TaskSeed{.name = i % 50 == 7 ? QStringLiteral("Café order %1").arg(i) : QStringLiteral("Task %1").arg(i),
                                         .listId = listId,
                                         .isDone = i % 10 == 0,
                                         .created = start.addingTimeInterval(i)};
        });
        if (!ids.empty())
            farTask = ids[ids.size() / 2];
        makeServices();
        drain();
    }

    // The services and the screens' assemblies over the store as it is now.
    void makeServices()
    {
        const auto quiet = std::make_shared<Quiet>();
        const auto user = std::make_shared<UserService>();
        tasks = std::make_shared<TasksService>(store.service(), quiet);
        listAssembly = std::make_shared<ListAssembly>(
            std::make_shared<ListService>(store.service(), user), std::make_shared<ListSettingsService>(store.service()),
            std::make_shared<ListTrackingService>(nullptr, quiet, quiet), notifications, store.service(),
            std::make_shared<StateRestorationService>(), tasks, nullptr, user);
        searchAssembly = std::make_shared<SearchAssembly>(nullptr, nullptr, store.service(), quiet, tasks, nullptr, user);
    }

    // Closed and opened again, as at a start: the store's integrity check begins anew.
    void reopen()
    {
        drain();
        tasks.reset();
        listAssembly.reset();
        searchAssembly.reset();
        store.reopen();
        makeServices();
        drain();
    }

    // What the writer queue and the main queue have pending, and the window's events.
    void drain()
    {
        for (int i = 0; i < 4; ++i) {
            store.drain(clock());
            QCoreApplication::processEvents();
        }
    }

    std::shared_ptr<ListViewController> openList(kit::Window &window)
    {
        auto screen = std::dynamic_pointer_cast<ListViewController>(
            listAssembly->build(std::make_shared<ListModuleInput>(listId, ListSettingsType::plain, nullptr),
                                ModulePresentationStyle::child));
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        window.layoutIfNeeded();
        screen->tableView()->layoutIfNeeded();
        return screen;
    }

    static dispatch::VirtualClock &clock() { return *theClock; }

    std::shared_ptr<LocalNotificationsService> notifications;
    BenchStore store;
    std::shared_ptr<TasksService> tasks;
    std::shared_ptr<ListAssembly> listAssembly;
    std::shared_ptr<SearchAssembly> searchAssembly;
    QUuid listId;
    QUuid farTask;
};

// Kept for the whole run: the 100k store takes a while to fill.
std::map<int, std::unique_ptr<LargeList>> fixtures;

LargeList &fixture(int count)
{
    auto &f = fixtures[count];
    if (!f)
        f = std::make_unique<LargeList>(count);
    return *f;
}

void BM_OpenUserList(benchmark::State &state)
{
    auto &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        kit::Window window;
        window.resize(720, 640);
        auto screen = f.openList(window);
        benchmark::DoNotOptimize(screen->tableView()->visibleCells().size());
        state.PauseTiming();
        window.setRootViewController(nullptr);
        screen.reset();
        f.drain();
        state.ResumeTiming();
    }
}

double threadCpuMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The main thread's CPU of the first timed call and of the longest, reported as counters.
struct FirstAndLongest {
    double first = -1, longest = 0;
    template <typename Call>
    bool time(Call &&call)
    {
        const double before = threadCpuMilliseconds();
        const bool ok = call();
        const double spent = threadCpuMilliseconds() - before;
        if (first < 0)
            first = spent;
        longest = std::max(longest, spent);
        return ok;
    }
    void report(benchmark::State &state) const
    {
        state.counters["firstMs"] = first;
        state.counters["longestMs"] = longest;
    }
};

// After opening: the main queue's later turns that read the rows past the first screens, all of
// them together. Between two turns the event loop is free for the user's input, so the longest
// turn (main-thread CPU) is the longest the user can wait meanwhile: the "longestTurnMs" counter.
void BM_ReadRestOfUserList(benchmark::State &state)
{
    auto &f = fixture(int(state.range(0)));
    double longest = 0;
    int turns = 0;
    // Where the longest turn fell: its place among the turns of its read (0 = the first).
    int longestAt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kit::Window window;
        window.resize(720, 640);
        auto screen = f.openList(window);
        f.store.flush();
        state.ResumeTiming();
        for (int turn = 0;; ++turn) {
            const double before = threadCpuMilliseconds();
            if (!f.clock().runOnePending())
                break;
            if (const double spent = threadCpuMilliseconds() - before; spent > longest) {
                longest = spent;
                longestAt = turn;
            }
            ++turns;
        }
        f.drain();
        state.PauseTiming();
        window.setRootViewController(nullptr);
        screen.reset();
        f.drain();
        state.ResumeTiming();
    }
    state.counters["longestTurnMs"] = longest;
    state.counters["turns"] = double(turns) / double(state.iterations());
    state.counters["longestAt"] = longestAt;
}

// One iteration of each action below, kept out of line so a profiler can count it alone
// (callgrind's --toggle-collect names these functions).
[[gnu::noinline]] bool tickOnce(LargeList &f, ListViewController &screen)
{
    screen.tableView()->scrollToRow(kit::IndexPath::forRow(0, 0), kit::TableView::ScrollPosition::top, false);
    screen.tableView()->layoutIfNeeded();
    auto *cell = dynamic_cast<CheckCell *>(screen.tableView()->cellForRow(kit::IndexPath::forRow(0, 0)));
    if (!cell)
        return false;
    cell->checkButton->sendActions(kit::ControlEvent::touchUpInside);
    f.clock().advance(0.25);
    f.drain();
    screen.tableView()->layoutIfNeeded();
    benchmark::DoNotOptimize(screen.tableView()->visibleCells().size());
    return true;
}

[[gnu::noinline]] void dragOnce(LargeList &f, ListViewController &screen)
{
    screen.moveRowAt(*screen.tableView(), kit::IndexPath::forRow(5, 0), kit::IndexPath::forRow(0, 0));
    for (int i = 0; i < 10 && screen.isReorderingCells; ++i)
        f.drain();
    screen.tableView()->layoutIfNeeded();
    benchmark::DoNotOptimize(screen.tableView()->visibleCells().size());
}

[[gnu::noinline]] void searchOnce(SearchViewController &search, const QString &text)
{
    search.search(text);
    search.view()->layoutIfNeeded();
    search.tableView->layoutIfNeeded();
}

[[gnu::noinline]] void changeOnce(LargeList &f, ListViewController &screen, int round)
{
    const auto ctx = f.store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("taskId")) == f.farTask;
        for (const auto &task : ctx->fetchAs<Task>(request))
            task->setName(QStringLiteral("Renamed %1").arg(round));
        ctx->save();
    });
    f.drain();
    screen.tableView()->layoutIfNeeded();
    benchmark::DoNotOptimize(screen.tableView()->visibleCells().size());
}

// From the click on the first open row's check button to the redrawn rows: the tick shows, the
// store writes it 0.2 s later (virtual time), the view context merges and the rows move. The
// store is opened anew first, so these are the first ticks after a start, made while the
// store's integrity check reads the file.
void BM_TickInUserList(benchmark::State &state)
{
    auto &f = fixture(int(state.range(0)));
    f.reopen();
    kit::Window window;
    window.resize(720, 640);
    auto screen = f.openList(window);
    f.drain();
    FirstAndLongest ticks;  // the first tick after the open, and the longest
    for (auto _ : state) {
        if (!ticks.time([&] { return tickOnce(f, *screen); })) {
            state.SkipWithError("no row to tick");
            break;
        }
    }
    ticks.report(state);
    window.setRootViewController(nullptr);
    f.drain();
}

// From the drop to the rows drawn in the stored order.
void BM_DragReorderInUserList(benchmark::State &state)
{
    auto &f = fixture(int(state.range(0)));
    kit::Window window;
    window.resize(720, 640);
    auto screen = f.openList(window);
    f.drain();
    for (auto _ : state)
        dragOnce(f, *screen);
    window.setRootViewController(nullptr);
    f.drain();
}

// One keystroke in the search field ("caf" then "cafe", as typed) to the redrawn result table.
void BM_SearchKeystroke(benchmark::State &state)
{
    auto &f = fixture(int(state.range(0)));
    kit::Window window;
    window.resize(625, 800);
    auto search = std::dynamic_pointer_cast<SearchViewController>(
        f.searchAssembly->build(std::make_shared<SearchModuleInput>(), ModulePresentationStyle::child));
    window.setRootViewController(search);
    window.makeKeyAndVisible();
    search->view()->layoutIfNeeded();
    const QString texts[] = {QStringLiteral("caf"), QStringLiteral("cafe")};
    std::size_t next = 0;
    FirstAndLongest keystrokes;  // the first keystroke on the screen, and the longest
    for (auto _ : state)
        keystrokes.time([&] {
            searchOnce(*search, texts[next++ % 2]);
            return true;
        });
    keystrokes.report(state);
    state.counters["rows"] = double(search->tasksFRC ? search->tasksFRC->fetchedObjects().size() : 0);
    window.setRootViewController(nullptr);
    f.drain();
}

// Another context renames a task in the middle of the list and saves; timed until the open list
// screen has merged it and laid out its rows again.
void BM_ChangeFromAnotherContext(benchmark::State &state)
{
    auto &f = fixture(int(state.range(0)));
    kit::Window window;
    window.resize(720, 640);
    auto screen = f.openList(window);
    f.drain();
    int round = 0;
    for (auto _ : state)
        changeOnce(f, *screen, ++round);
    window.setRootViewController(nullptr);
    f.drain();
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_OpenUserList)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_ReadRestOfUserList)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_TickInUserList)->Apply(sizes)->Iterations(10);
BENCHMARK(BM_DragReorderInUserList)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_SearchKeystroke)->Apply(sizes)->Iterations(10);
BENCHMARK(BM_ChangeFromAnotherContext)->Apply(sizes)->Iterations(10);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    foundation::Paths::setHomeOverride(home.path());
    dispatch::ScopedVirtualClock clock;
    theClock = &*clock;
    foundation::setPrintSink([](const QString &) {});
    kit::ViewAnimation::setAnimationsInstant(true);
    registerInterfaceKitNibs();
    // What the program's start has done before the user opens a list: its fonts, and the rows it
    // builds ahead once the window is drawn.
    kit::Font::registerBundledFonts();
    TaskRowWarmUp::keepSpares();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtures.clear();
    return 0;
}
