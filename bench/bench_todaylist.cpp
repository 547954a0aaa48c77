// The Today screen on a store of 10,000 tasks, 300 of them due today: building the screen up
// to its first full layout; one tick from the click to the redrawn row, against a bare list
// widget's check box; and one tick through to the rows rebuilt from the store. Our own work
// only: the tick's 0.2 s delay runs on a virtual clock.
#include "modules/tasklists/todayList/TodayListAssembly.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/kit/presentation/Window.h"
#include "shell/core/StateRestorationService.h"
#include "shell/core/tracking/AdjustTrackingService.h"
#include "shell/core/tracking/AmplitudeTrackingService.h"
#include "shell/core/tracking/FirebaseTrackingService.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "shell/core/tracking/TasksTrackingService.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/services/ListSettingsService.h"
#include "store/services/TasksService.h"
#include "store/services/UserService.h"
#include "ui/InterfaceKitNibs.h"

#include "bench/BenchStore.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

namespace {

class NoTransitions final : public ITransitionHandler {
public:
    void perform(const ITransition &) override {}
    void openDeeplink(const Deeplink &) override {}
    void push(const Module &, const std::shared_ptr<ModuleInput> &, bool) override {}
    void present(const Module &, const std::shared_ptr<ModuleInput> &, bool) override {}
    void show(const Module &, const std::shared_ptr<ModuleInput> &) override {}
};

struct TodayStore {
    TodayStore()
    {
        foundation::setPrintSink([](const QString &) {});
        calendar = std::make_unique<ScopedCalendarSettings>(QStringLiteral("Europe/Berlin"), QStringLiteral("en_US"));
        clock = std::make_unique<dispatch::ScopedVirtualClock>(*AppCalendar::current().date(2026, 6, 15, 8, 0));
        registerInterfaceKitNibs();
        const auto now = dispatch::now();
        testsupport::seedTasks(*store, 10000, [&](int i) {
            testsupport::TaskSeed task{.name = QStringLiteral("Task %1").arg(i), .created = now.addingTimeInterval(i)};
            // 300 due today, 100 overdue, the rest spread over the coming weeks.
            if (i < 300)
                task.due = now.addingTimeInterval(3600 + i * 10);
            else if (i < 400)
                task.due = now.addingTimeInterval(-86400.0 * (1 + i % 5));
            else
                task.due = now.addingTimeInterval(86400.0 * (1 + i % 60));
            return task;
        });
        store->createListSettings(store->persistentContainer()->viewContext(), QStringLiteral("p0color0"),
                                  QStringLiteral("sun"), false, ListSettingsType::today, false, SortType::manual, true);
        deliver();
        auto adjust = std::make_shared<AdjustTrackingService>();
        auto amplitude = std::make_shared<AmplitudeTrackingService>();
        auto firebase = std::make_shared<FirebaseTrackingService>();
        assembly = std::make_shared<TodayListAssembly>(
            std::make_shared<ListSettingsService>(store.service()), std::make_shared<ListTrackingService>(adjust, amplitude, firebase),
            nullptr, store.service(), std::make_shared<StateRestorationService>(),
            std::make_shared<TasksService>(store.service(), std::make_shared<TasksTrackingService>(adjust, amplitude, firebase)),
            std::make_shared<NoTransitions>(), std::make_shared<UserService>());
    }
    ~TodayStore() { foundation::setPrintSink(nullptr); }

    void deliver()
    {
        for (int i = 0; i < 3; ++i)
            store.drain(**clock);
    }

    std::shared_ptr<TodayListViewController> open(kit::Window &window)
    {
        auto screen = std::static_pointer_cast<TodayListViewController>(
            assembly->build(std::make_shared<TodayListModuleInput>(), ModulePresentationStyle::child));
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        window.layoutIfNeeded();
        screen->tableView()->layoutIfNeeded();
        return screen;
    }

    std::unique_ptr<ScopedCalendarSettings> calendar;
    std::unique_ptr<dispatch::ScopedVirtualClock> clock;
    BenchStore store;
    std::shared_ptr<TodayListAssembly> assembly;
};

TodayStore &shared()
{
    static TodayStore store;
    return store;
}

// A left click at a point of a widget, delivered as the window would deliver it.
void click(QWidget *widget, QPointF at)
{
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A visible row of the today section that is not ticked.
CheckCell *openTodayRow(TodayListViewController &screen)
{
    for (const auto &path : screen.tableView()->indexPathsForVisibleRows())
        if (path.section == 1)
            if (auto *cell = dynamic_cast<CheckCell *>(screen.tableView()->cellForRow(path)); cell && !cell->checkButton->isSelected())
                return cell;
    return nullptr;
}

// The reference: a plain list widget of as many checkable rows, and where its first visible
// row's check box is. Its rows are of one height, as a long Qt list is set up: otherwise every
// toggle measures all rows again (some 30 ms at 10k).
class CheckList : public QListWidget {
public:
    explicit CheckList(int rows)
    {
        setUniformItemSizes(true);
        for (int i = 0; i < rows; ++i) {
            auto *item = new QListWidgetItem(QStringLiteral("Task %1").arg(i), this);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        resize(720, 800);
        show();
        QCoreApplication::processEvents();
    }
    QPointF checkBoxCentre(QListWidgetItem *row)
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualItemRect(row);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return QRectF(style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this)).center();
    }
};

// From the press on a row's tick control to the row painted again: the click's handling, the
// events it posts, the layout it asks for and the row's paint. The rows moving once the tick
// reaches the store is BM_TodayTick.
void BM_TodayTickClickToRedrawnRow(benchmark::State &state)
{
    auto &s = shared();
    auto window = std::make_shared<kit::Window>();
    window->resize(720, 800);
    auto screen = s.open(*window);
    screen->tableView()->scrollToRow({1, 0}, kit::TableView::ScrollPosition::top, false);
    screen->tableView()->layoutIfNeeded();
    CheckList reference(10000);
    QListWidgetItem *referenceRow = reference.item(0);
    const QPointF referenceCheck = reference.checkBoxCentre(referenceRow);

    double programTotal = 0;
    double referenceTotal = 0;
    for (auto _ : state) {
        CheckCell *cell = openTodayRow(*screen);
        if (!cell) {
            state.SkipWithError("no visible open row");
            break;
        }
        QElapsedTimer timer;
        timer.start();
        click(cell->checkButton, QRectF(cell->checkButton->rect()).center());
        QCoreApplication::sendPostedEvents();
        screen->tableView()->layoutIfNeeded();
        cell->repaint();
        const double program = double(timer.nsecsElapsed()) / 1e6;

        timer.restart();
        click(reference.viewport(), referenceCheck);
        QCoreApplication::sendPostedEvents();
        reference.viewport()->repaint(reference.visualItemRect(referenceRow));
        const double bare = double(timer.nsecsElapsed()) / 1e6;
        if (!cell->checkButton->isSelected() || referenceRow->checkState() != Qt::Checked) {
            state.SkipWithError("a click did not tick its row");
            break;
        }
        programTotal += program;
        referenceTotal += bare;
        state.SetIterationTime(program / 1000.0);

        // A second click within the delay takes the tick back before it reaches the store.
        click(cell->checkButton, QRectF(cell->checkButton->rect()).center());
        referenceRow->setCheckState(Qt::Unchecked);
        (*s.clock)->advance(6);
        s.deliver();
        screen->tableView()->layoutIfNeeded();
        QCoreApplication::processEvents();
    }
    const double n = double(state.iterations());
    state.counters["program_ms"] = programTotal / n;
    state.counters["bare_qt_ms"] = referenceTotal / n;
    state.counters["ratio"] = referenceTotal > 0 ? programTotal / referenceTotal : 0;
    state.SetLabel("click to repainted row, 10k tasks, 300 today");
    window->setRootViewController(nullptr);
    screen.reset();
    s.deliver();
}
BENCHMARK(BM_TodayTickClickToRedrawnRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_TodayOpen(benchmark::State &state)
{
    auto &s = shared();
    for (auto _ : state) {
        auto window = std::make_shared<kit::Window>();
        window->resize(720, 800);
        auto screen = s.open(*window);
        benchmark::DoNotOptimize(screen->tableView()->numberOfRowsInSection(1));
        state.PauseTiming();
        window->setRootViewController(nullptr);
        screen.reset();
        window.reset();
        s.deliver();
        state.ResumeTiming();
    }
    state.SetLabel("set-up to first full layout, 10k tasks, 300 today");
}
BENCHMARK(BM_TodayOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TodayTick(benchmark::State &state)
{
    auto &s = shared();
    auto window = std::make_shared<kit::Window>();
    window->resize(720, 800);
    auto screen = s.open(*window);
    // Rows due today, below the overdue ones.
    screen->tableView()->scrollToRow({1, 0}, kit::TableView::ScrollPosition::top, false);
    screen->tableView()->layoutIfNeeded();
    for (auto _ : state) {
        CheckCell *cell = openTodayRow(*screen);
        if (!cell) {
            state.SkipWithError("no visible row");
            break;
        }
        cell->checkButton->sendActions(kit::ControlEvent::touchUpInside);
        (*s.clock)->advance(0.2);
        s.deliver();
        screen->tableView()->layoutIfNeeded();
        state.PauseTiming();
        // Take the tick back so every round starts from the same day.
        screen->undoAction();
        s.deliver();
        (*s.clock)->advance(6);
        s.deliver();
        screen->tableView()->layoutIfNeeded();
        state.ResumeTiming();
    }
    state.SetLabel("click to redrawn rows, 10k tasks, 300 today");
    window->setRootViewController(nullptr);
    screen.reset();
    s.deliver();
}
BENCHMARK(BM_TodayTick)->Unit(benchmark::kMillisecond)->Iterations(20);

// The part of both that is the three fetches of the sections (no table work).
void BM_TodaySectionFetches(benchmark::State &state)
{
    auto &s = shared();
    auto window = std::make_shared<kit::Window>();
    window->resize(720, 800);
    auto screen = s.open(*window);
    for (auto _ : state) {
        screen->setupOverdueTasksFRC();
        screen->setupTasksFRC(screen->tasksFRC, false);
        screen->setupTasksFRC(screen->completedTasksFRC, true);
        benchmark::DoNotOptimize(screen->tasksFRC.get());
    }
    state.SetLabel("overdue, today and done controllers rebuilt");
    window->setRootViewController(nullptr);
    screen.reset();
    s.deliver();
}
BENCHMARK(BM_TodaySectionFetches)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUILLORY_HOME", home.path().toUtf8());
    foundation::Paths::setHomeOverride(home.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
