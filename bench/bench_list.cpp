// A user list of 10,000 tasks: the screen built and laid out, the first time in the process and
// the times after, and one drag reorder carried through the store and back into the table.
#include "modules/tasklists/list/ListAssembly.h"
#include "modules/tasklists/list/ListModuleInput.h"
#include "modules/tasklists/list/ListViewController.h"
#include "modules/tasklists/todayList/TodayListAssembly.h"
#include "modules/tasklists/todayList/TodayListModuleInput.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/kit/presentation/Window.h"
#include "platform/objectstore/PersistentContainer.h"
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
#include "store/services/TasksService.h"
#include "store/services/UserService.h"
#include "platform/kit/text/Font.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/taskrow/TaskRowWarmUp.h"

#include "bench/BenchStore.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

namespace {

class Quiet final : public IFirebaseTrackingService, public IAmplitudeTrackingService, public ITasksTrackingService {
public:
    void configure() override {}
    void logScreenView(const QString &, const std::optional<QString> &) override {}
    void logEvent(const QString &, const std::optional<QVariantMap> &) override {}
    void incrementCompletedTasksCount() override {}
    void incrementCreatedTasksCount() override {}
    void incrementCreatedListsCount() override {}
    void setCohortDate() override {}
    void trackCompleteTask(const std::optional<QVariantMap> &) const override {}
};

struct ListOfTenThousand {
    ListOfTenThousand()
        : notifications(std::make_shared<LocalNotificationsService>(std::make_shared<usernotifications::RecordingNotificationCenter>())),
          store(notifications)
    {
        foundation::setPrintSink([](const QString &) {});
        listId = testsupport::seedList(*store, QStringLiteral("Bench"));
        const auto start = dispatch::now();
        testsupport::seedTasks(*store, 10000, [&](int i) {
            return testsupport::TaskSeed{.name = QStringLiteral("Task %1").arg(i), .listId = listId, .isDone = i % 10 == 0,
                                         .created = start.addingTimeInterval(i)};
        });
        // What the start shows beside the list: a few tasks due today, in no list.
        testsupport::seedTasks(*store, 20, [&](int i) {
            return testsupport::TaskSeed{.name = QStringLiteral("Due today %1").arg(i), .due = start.addingTimeInterval(60.0 * (i + 1)),
                                         .created = start.addingTimeInterval(-1000 + i)};
        });
        store->createListSettings(store->persistentContainer()->viewContext(), QStringLiteral("p0color0"),
                                  QStringLiteral("sun"), false, ListSettingsType::today, false, SortType::manual, true);
        const auto quiet = std::make_shared<Quiet>();
        const auto user = std::make_shared<UserService>();
        assembly = std::make_shared<ListAssembly>(
            std::make_shared<ListService>(store.service(), user), std::make_shared<ListSettingsService>(store.service()),
            std::make_shared<ListTrackingService>(nullptr, quiet, quiet), notifications, store.service(),
            std::make_shared<StateRestorationService>(), std::make_shared<TasksService>(store.service(), quiet), nullptr, user);
        todayAssembly = std::make_shared<TodayListAssembly>(
            std::make_shared<ListSettingsService>(store.service()), std::make_shared<ListTrackingService>(nullptr, quiet, quiet),
            notifications, store.service(), std::make_shared<StateRestorationService>(),
            std::make_shared<TasksService>(store.service(), quiet), nullptr, user);
        registerInterfaceKitNibs();
        // What the program's start has done before the user opens a list: its fonts, Today
        // shown beside the list (it stays), and the rows it builds ahead once the window is drawn.
        kit::Font::registerBundledFonts();
        QCoreApplication::processEvents();
        todayWindow = std::make_unique<kit::Window>();
        todayWindow->resize(720, 640);
        today = todayAssembly->build(std::make_shared<TodayListModuleInput>(), ModulePresentationStyle::child);
        todayWindow->setRootViewController(today);
        todayWindow->makeKeyAndVisible();
        todayWindow->layoutIfNeeded();
        TaskRowWarmUp::keepSpares();
        // The window lists open in, shown empty as the program's window is before the user picks
        // a list: each opening puts a new screen in it, as picking a list in the program does.
        listWindow = std::make_unique<kit::Window>();
        listWindow->resize(720, 640);
        listWindow->makeKeyAndVisible();
        // The seeding save reaches the view context on the main queue; merged here, not in the
        // first timed opening.
        QCoreApplication::processEvents();
    }

    std::shared_ptr<ListViewController> open(kit::Window &window)
    {
        auto screen = std::dynamic_pointer_cast<ListViewController>(
            assembly->build(std::make_shared<ListModuleInput>(listId, ListSettingsType::plain, nullptr),
                            ModulePresentationStyle::child));
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        window.layoutIfNeeded();
        QCoreApplication::processEvents();
        return screen;
    }

    // Before the program's objects go (the windows before the application).
    void close()
    {
        if (todayWindow)
            todayWindow->setRootViewController(nullptr);
        today.reset();
        todayWindow.reset();
        listWindow.reset();
    }

    std::shared_ptr<LocalNotificationsService> notifications;
    BenchStore store;
    std::shared_ptr<ListAssembly> assembly;
    std::shared_ptr<TodayListAssembly> todayAssembly;
    std::unique_ptr<kit::Window> todayWindow;
    std::unique_ptr<kit::Window> listWindow;
    std::shared_ptr<kit::ViewController> today;
    QUuid listId;
};

ListOfTenThousand &fixture()
{
    static ListOfTenThousand f;
    return f;
}

// One opening of the screen, kept out of line so a profiler can count it alone (callgrind's
// --toggle-collect and --dump-after name it).
[[gnu::noinline]] std::shared_ptr<ListViewController> openScreen(ListOfTenThousand &f, kit::Window &window)
{
    auto screen = f.open(window);
    benchmark::DoNotOptimize(screen->tableView()->visibleCells().size());
    return screen;
}

void openAndClose(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        kit::Window &window = *f.listWindow;
        auto screen = openScreen(f, window);
        state.PauseTiming();
        window.setRootViewController(nullptr);
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The first list opened in the process builds what later ones find ready: it is timed apart from
// the openings that follow (this one runs first).
void BM_FirstOpenOfListOfTenThousandTasks(benchmark::State &state)
{
    openAndClose(state);
}
BENCHMARK(BM_FirstOpenOfListOfTenThousandTasks)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenListOfTenThousandTasks(benchmark::State &state)
{
    openAndClose(state);
}
BENCHMARK(BM_OpenListOfTenThousandTasks)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the drop to the table reloaded with the stored order: the store gives every task of the
// section a new position and saves, the view context merges, the screen rebuilds its controller.
void BM_DragReorderInListOfTenThousand(benchmark::State &state)
{
    auto &f = fixture();
    kit::Window window;
    window.resize(720, 640);
    auto screen = f.open(window);
    for (auto _ : state) {
        screen->moveRowAt(*screen->tableView(), kit::IndexPath::forRow(5, 0), kit::IndexPath::forRow(0, 0));
        QElapsedTimer guard;
        guard.start();
        while (screen->isReorderingCells && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        benchmark::DoNotOptimize(screen->tableView()->visibleCells().size());
    }
    window.setRootViewController(nullptr);
}
BENCHMARK(BM_DragReorderInListOfTenThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUILLORY_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().close();
    return 0;
}
