// The task editor: opening a new task, giving it a priority and a note, and saving it, with
// 10k and 100k tasks in the store; and building the target-list picker's rows for many lists.
#include "modules/editor/listPreview/ListPreviewPresenter.h"
#include "modules/editor/newTask/NewTaskInteractor.h"
#include "modules/editor/newTask/NewTaskState.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "shell/core/tracking/INewTaskTrackingService.h"
#include "store/services/CoreDataService.h"
#include "store/model/List.h"
#include "store/services/ListSettingsService.h"
#include "store/services/TasksService.h"

#include "bench/BenchStore.h"
#include "bench/SizedFixture.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// Drops everything the editor presents but counts the finished saves, which the benchmark compares
// with its iterations at the end.
class NoPresenter final : public INewTaskPresenter {
public:
    void presentTitle(const NewTaskDTO::TaskValues &) override {}
    void presentTask(const NewTaskDTO::Task::Response &) override {}
    void presentPrepareOpenCalendarPreview(const NewTaskDTO::PrepareOpenCalendarPreview::Response &) override {}
    void presentPrepareOpenLocalNotificationsPreview(const NewTaskDTO::PrepareOpenLocalNotificationsPreview::Response &) override {}
    void presentPrepareOpenRepeatPeriodPreview(const NewTaskDTO::PrepareOpenRepeatPeriodPreview::Response &) override {}
    void presentPrepareOpenNotes(const NewTaskDTO::PrepareOpenNotes::Response &) override {}
    void presentPrepareOpenPriorityPreview(const NewTaskDTO::PrepareOpenPriorityPreview::Response &) override {}
    void presentPrepareOpenListPreview(const NewTaskDTO::PrepareOpenListPreview::Response &) override {}
    void presentSaved() override { ++saves; }
    void presentSaveFailed(const QString &) override {}
    int saves = 0;
};

class NoTracking final : public INewTaskTrackingService {
public:
    void trackScreenShown(const QString &) const override {}
    void trackCreateTask(const QString &, const std::optional<QVariantMap> &) const override {}
    void trackCalendarPreview() const override {}
    void trackLocalNotificationsPreview() const override {}
    void trackRepeatPeriodPreview() const override {}
    void trackNotes() const override {}
    void trackPriorityPreview() const override {}
    void trackListPreview() const override {}
};

// The clock is declared first, so it is there before the store and the services are built and is
// destroyed after them.
struct Fixture {
    explicit Fixture(int taskCount)
    {
        // Set before the services are made, so paths taken from the home directory lead into this
        // benchmark's own directory.
        foundation::Paths::setHomeOverride(store.directory());
        foundation::setPrintSink([](const QString &) {});
        tasks = std::make_shared<TasksService>(store.service(), nullptr);
        settings = std::make_shared<ListSettingsService>(store.service());
        const auto now = dispatch::now();
        // Due times repeat every 240 tasks, one hour apart: task 0 is due now, task 239 in 239
        // hours and task 240 now again. Both store sizes therefore cover the same ten days, only
        // more densely.
        testsupport::seedTasks(*store, taskCount, [&](int i) {
            return testsupport::TaskSeed{.name = QStringLiteral("Task %1").arg(i), .due = now.addingTimeInterval(3600.0 * (i % 240))};
        });
        // The seed's writes and their main-queue work end here and do not run into the first timed
        // iteration.
        drain();
    }
    // Takes out the sink set by the constructor. SizedFixture destroys the old fixture before it
    // makes the next, so this does not remove the next one's sink.
    ~Fixture() { foundation::setPrintSink(nullptr); }
    void drain() { store.drain(*clock); }

    dispatch::ScopedVirtualClock clock;
    BenchStore store;
    std::shared_ptr<TasksService> tasks;
    std::shared_ptr<ListSettingsService> settings;
};

SizedFixture<Fixture> sharedFixture;

// Times a whole edit, from making the editor to the written save. Saved tasks stay in the shared
// store, so it grows by one with each iteration and across repetitions.
void BM_EditorCreateAndSave(benchmark::State &state)
{
    Fixture &f = sharedFixture.of(int(state.range(0)));
    auto presenter = std::make_shared<NoPresenter>();
    auto tracking = std::make_shared<NoTracking>();
    for (auto _ : state) {
        // A new state for each iteration, so the priority and note of the last edit are not
        // carried over.
        auto editorState = std::make_shared<NewTaskState>(NewTaskModuleInput::Opening{.reminderDate = dispatch::now()},
                                                          QStringLiteral("todayList"));
        auto editor = std::make_shared<NewTaskInteractor>(editorState, presenter, f.settings, nullptr, tracking, f.tasks, nullptr);
        editor->loadData();
        // Runs what loading left pending before the edits start, as it would be by the time a user
        // types.
        f.drain();
        editor->updateTaskPriority(PriorityType::high);
        editor->updateTaskNotes(QStringLiteral("note"));
        editor->saveTask(QStringLiteral("Saved from the editor"));
        // Inside the timed part on purpose: the save counts until the writer queue has written it
        // and the main queue has handled what followed.
        f.drain();
    }
    // Each iteration must report exactly one save: 50 iterations need a count of 50. Otherwise the
    // run is marked as an error, as its time would describe saves that never finished.
    if (presenter->saves != int(state.iterations()))
        state.SkipWithError("a save did not go through");
}

void BM_ListPickerRows(benchmark::State &state)
{
    // An own fixture without tasks, since only the number of lists matters. Seeding and fetching
    // stay outside the loop, which times makeRows() alone.
    Fixture f(0);
    for (int i = 0; i < state.range(0); ++i)
        testsupport::seedList(*f.store, QStringLiteral("List %1").arg(i));
    f.drain();
    ListPreviewDTO::LoadData::Response response{f.store->getLists(), nullptr, std::nullopt};
    // Picks the list at half the count, index 50 of 100 for example.
    response.selectedList = response.allLists.at(response.allLists.size() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(ListPreviewPresenter::makeRows(response));
}

}  // namespace

// Wall time is used because flush() waits for the writer queue, and the main thread's CPU time
// would leave that wait out. Only the aggregates of the three repetitions are printed.
BENCHMARK(BM_EditorCreateAndSave)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ListPickerRows)->Arg(100)->Arg(1'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture is a global and would otherwise live until after main returns, when the
    // application object is already gone.
    sharedFixture.release();
    return 0;
}
