// The calendar screen on a store of 10,000 tasks spread over two years: opening it (the dots
// of every task, the month's list, the grid's first page) and one page turn (the next month's
// title, list and cells). Our own work only: no painting.
#include "modules/calendar/calendar/CalendarAssembly.h"
#include "modules/calendar/calendar/CalendarModuleInput.h"
#include "modules/calendar/calendar/CalendarViewController.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/kit/views/NibRegistry.h"
#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "shell/core/tracking/CalendarTrackingService.h"
#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/dates/DateFunctions.h"
#include "store/services/ITasksTrackingService.h"
#include "store/services/LocalNotificationsService.h"
#include "store/services/TasksService.h"
#include "ui/InterfaceKitNibs.h"

#include "bench/BenchStore.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

// The doubles from here to NoTransitions have empty bodies, so the timings hold the calendar's
// work and none of the tracking or navigation it asks for.
class NoProduct final : public IAmplitudeTrackingService {
public:
    void logEvent(const QString &, const std::optional<QVariantMap> &) override {}
    void incrementCompletedTasksCount() override {}
    void incrementCreatedTasksCount() override {}
    void incrementCreatedListsCount() override {}
    void setCohortDate() override {}
};
class NoUsage final : public IFirebaseTrackingService {
public:
    void configure() override {}
    void logScreenView(const QString &, const std::optional<QString> &) override {}
    void logEvent(const QString &, const std::optional<QVariantMap> &) override {}
};
class NoAdjust final : public IAdjustTrackingService {
public:
    void setDeviceToken(const QByteArray &) override {}
    void trackEvent(const QString &) override {}
    void setEnabled(bool) override {}
};
class NoTasksTracking final : public ITasksTrackingService {
public:
    void trackCompleteTask(const std::optional<QVariantMap> &) const override {}
};
class NoTransitions final : public ITransitionHandler {
public:
    void perform(const ITransition &) override {}
    void openDeeplink(const Deeplink &) override {}
    void push(const Module &, const std::shared_ptr<ModuleInput> &, bool) override {}
    void present(const Module &, const std::shared_ptr<ModuleInput> &, bool) override {}
    void show(const Module &, const std::shared_ptr<ModuleInput> &) override {}
};

// One store for the whole program: 10,000 tasks, one every ~1.75 hours over two years around now.
struct Store {
    // Members are built in the order they are declared: the notifications service goes into the
    // storage, and the storage's service into the tasks service. Moving a declaration would hand
    // over something not yet built.
    Store()
        : notifications(std::make_shared<LocalNotificationsService>(std::make_shared<usernotifications::RecordingNotificationCenter>())),
          storage(notifications), tasks(std::make_shared<TasksService>(storage.service(), std::make_shared<NoTasksTracking>()))
    {
        // Printed messages are dropped, so console output does not count in the timings.
        foundation::setPrintSink([](const QString &) {});
        const foundation::Date start = dispatch::now().addingTimeInterval(-365 * 86400.0);
        testsupport::seedTasks(*storage, 10000, [&](int i) {
            // The step is 730 * 86400 / 10000 = 6307.2 s. Task 0 is due 365 days ago, task 5000
            // about now and task 9999 one step short of 365 days ahead. Every third task, from
            // task 0 on, is done.
            const foundation::Date due = start.addingTimeInterval(i * (730 * 86400.0 / 10000));
            return testsupport::TaskSeed{.name = QStringLiteral("Task %1").arg(i), .due = due, .isDone = i % 3 == 0, .created = due};
        });
        // One nib answers for the set: if CheckCell is known, the registration is not repeated.
        if (!kit::NibRegistry::shared().hasNib(QStringLiteral("CheckCell")))
            registerInterfaceKitNibs();
    }
    // Builds a new screen with new trackers on each call, over the shared store and tasks service.
    // The caller holds the returned screen and decides when it goes.
    std::shared_ptr<CalendarViewController> open() const
    {
        auto product = std::make_shared<NoProduct>();
        auto usage = std::make_shared<NoUsage>();
        CalendarAssembly assembly(std::make_shared<CalendarTrackingService>(product, usage),
                                  std::make_shared<ListTrackingService>(std::make_shared<NoAdjust>(), product, usage), notifications,
                                  storage.service(), tasks, std::make_shared<NoTransitions>());
        auto screen = std::dynamic_pointer_cast<CalendarViewController>(
            assembly.build(std::make_shared<CalendarModuleInput>(), ModulePresentationStyle::present));
        // The size is set before showing, so the layout is made for 560 by 800. Asking for the
        // layout here puts that work inside the timed opening instead of leaving it to a later
        // event.
        screen->view()->resize(560, 800);
        screen->view()->show();
        screen->view()->layoutIfNeeded();
        return screen;
    }

    std::shared_ptr<LocalNotificationsService> notifications;
    BenchStore storage;
    std::shared_ptr<TasksService> tasks;
};

// Filled on the first call, which comes from a running benchmark and so after main has made the
// QApplication. Later calls return the same store.
Store &store()
{
    static Store s;
    return s;
}

void BM_CalendarOpen(benchmark::State &state)
{
    // Fetched ahead of the loop, so seeding the 10,000 tasks is not timed.
    Store &s = store();
    for (auto _ : state) {
        auto screen = s.open();
        benchmark::DoNotOptimize(screen->reminderDates.size());
        // Taking the screen down is not part of opening it. The clock stops while the screen is
        // hidden and released and its pending events run, so they do not fall into the next
        // iteration.
        state.PauseTiming();
        screen->view()->hide();
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel("10k tasks over two years");
}
// The count is fixed at 10: untimed teardown does not count towards the library's minimum time, so
// a count it chose itself could make the run much longer.
BENCHMARK(BM_CalendarOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CalendarPageTurn(benchmark::State &state)
{
    // One screen serves every turn, and its opening stays outside the timed loop.
    auto screen = store().open();
    int direction = 1;
    foundation::Date shown = dispatch::now();
    for (auto _ : state) {
        // Back and forth around now, so every turn lands on a month full of tasks.
        shown = addingMonths(shown, direction).value_or(shown);
        // The sign flips after each turn: +1, -1, +1 and so on. Starting in May, the turns land on
        // June, May, June, and never drift towards the ends of the seeded two years.
        direction = -direction;
        screen->calendarView->scroll(shown, true, false);
        benchmark::DoNotOptimize(screen->tasksFRC.get());
    }
}
BENCHMARK(BM_CalendarPageTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform when constructed. A platform the
    // caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
