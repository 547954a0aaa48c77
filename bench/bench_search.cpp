// One keystroke in the home column's search field: from the changed text to the redrawn result
// table (fetch, completed-match count, sections, visible rows laid out), with 10k and 100k tasks
// in the store, 2% of them matching.
#include "modules/home/search/SearchAssembly.h"
#include "modules/home/search/SearchModuleInput.h"
#include "modules/home/search/SearchViewController.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/presentation/Window.h"
#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/SqlQuery.h"
#include "store/model/Task.h"
#include "store/services/CoreDataService.h"
#include "store/services/ITasksTrackingService.h"
#include "store/services/TasksService.h"
#include "store/services/UserService.h"

#include "bench/BenchStore.h"
#include "bench/SizedFixture.h"
#include "support/seeding/TaskSeed.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sqlite3.h>

#include <vector>

namespace {

// Times a search keystroke as a whole, then its fetch and its count separately, and sets them
// against plain SQLite on the same file. Fixture seeds a store and shows a real search screen over
// it; the benchmarks get one by task count from sharedFixture, outside their timed loops. All of
// them alternate between two texts, so no iteration repeats the search before it. The raw query
// bypasses the screen and uses a read-only connection to the fixture's file. Tracking is replaced
// by empty classes such as this one, so it adds no work. main() must release the fixture while
// QApplication is still alive.
class NoTracking : public ITasksTrackingService {
public:
    void trackCompleteTask(const std::optional<QVariantMap> &) const override {}
};

class NoSearchTracking : public ISearchTrackingService {
public:
    void trackScreenShown(const QString &) const override {}
};

// Members are destroyed in reverse order: the screen goes first, then the window, the store and
// last the clock that drain() hands to the store. Keep that order when adding members.
struct Fixture {
    explicit Fixture(int taskCount)
    {
        foundation::Paths::setHomeOverride(store.directory());
        // The print sink and the animation switch are process-wide, so the destructor sets both
        // back.
        foundation::setPrintSink([](const QString &) {});
        kit::ViewAnimation::setAnimationsInstant(true);
        const auto tasks = std::make_shared<TasksService>(store.service(), std::make_shared<NoTracking>());
        std::vector<QUuid> lists;
        for (int l = 0; l < 20; ++l)
            lists.push_back(testsupport::seedList(*store, QStringLiteral("List %1").arg(l)));
        // Every 50th task matches: 2,000 of 100,000, or 200 of 10,000. Being multiples of 50,
        // matches can only fall in list 0, list 10 or no list: task 50 goes to list 10, 100 to
        // list 0, and 150, divisible by 3, to none. Those divisible by 350 are also done, 286 at
        // the larger size.
        testsupport::seedTasks(*store, taskCount, [&](int i) {
            testsupport::TaskSeed task{.name = i % 50 == 0 ? QStringLiteral("Café order %1").arg(i) : QStringLiteral("Task %1").arg(i),
                                       .isDone = i % 7 == 0};
            if (i % 3 != 0)
                task.listId = lists[std::size_t(i % 20)];
            return task;
        });
        drain();
        auto assembly = std::make_shared<SearchAssembly>(nullptr, nullptr, store.service(), std::make_shared<NoSearchTracking>(), tasks,
                                                         nullptr, std::make_shared<UserService>());
        // The cast to the concrete class lets the benchmarks call the fetch, the count and the
        // table directly.
        search = std::dynamic_pointer_cast<SearchViewController>(
            assembly->build(std::make_shared<SearchModuleInput>(), ModulePresentationStyle::child));
        // The size is fixed because it bounds how many rows are visible, and so how much layout a
        // keystroke costs.
        window.resize(625, 800);
        window.setRootViewController(search);
        window.makeKeyAndVisible();
        // Lays the screen out once here, so that the first timed keystroke does not pay for the
        // initial layout.
        search->view()->layoutIfNeeded();
    }
    ~Fixture()
    {
        foundation::setPrintSink(nullptr);
        kit::ViewAnimation::setAnimationsInstant(false);
    }

    void drain() { store.drain(*clock); }

    dispatch::ScopedVirtualClock clock;
    BenchStore store;
    kit::Window window;
    std::shared_ptr<SearchViewController> search;
};

// Shared by the benchmarks below at each size.
SizedFixture<Fixture> sharedFixture;

// Layout is forced inside the loop; otherwise the row work could wait for a later pass and go
// unmeasured. The rows counter reflects the last search only.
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

// The count is not used for anything else, so DoNotOptimize keeps the compiler from dropping it.
void BM_SearchCountOnly(benchmark::State &state)
{
    Fixture &fixture = sharedFixture.of(int(state.range(0)));
    const QString texts[] = {QStringLiteral("caf"), QStringLiteral("cafe")};
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.search->countCompletedMatches(texts[next++ % 2]));
}

// The anchor: SQLite alone running the statement the fetch runs (the trigram index's match, the
// rows' keys from the row-key index in their order, the completed matches counted alongside), on a connection of its
// own over the same file, each row's columns read as SQLite gives them and nothing made of them.
void BM_SearchRawQuery(benchmark::State &state)
{
    Fixture &fixture = sharedFixture.of(int(state.range(0)));
    const auto store = fixture.store->persistentContainer()->persistentStore();
    const objectstore::EntityDescription *task = store->model().entityNamed(Task::entityName());
    sqlite3 *db = nullptr;
    // Without the entity, db is still null and closing it does nothing. A failed open can still
    // hand back a handle, which is why this path closes it too.
    if (!task || sqlite3_open_v2(store->description().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("no store file");
        sqlite3_close(db);
        return;
    }
    // The page cache the store's own connections have.
    sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    // Prepared per keystroke, as the fetch prepares its text.
    const auto statementFor = [&](const QString &text) -> std::pair<QByteArray, std::vector<objectstore::Value>> {
        objectstore::SqlQuery q(*task);
        // The file holds the row-key index, so the store's fetch reads it.
        q.useRowKeyIndex();
        // Between them the two predicates cover every row, so the (open || done) clause filters
        // nothing out; as flags they tell the two kinds of match apart.
        const auto open = objectstore::Predicate::isNil(QStringLiteral("completedDate"));
        const auto done = objectstore::Predicate::notNil(QStringLiteral("completedDate"));
        q.addSorts({{QStringLiteral("list.name"), true}, {QStringLiteral("isDone"), true}, {QStringLiteral("displayOrderDate"), true}});
        q.addPredicate(objectstore::Predicate::contains(QStringLiteral("name"), text) && (open || done));
        // The order matters: the reading loop takes the last column as done and the one before it
        // as open.
        q.addFlag(open);
        q.addFlag(done);
        for (const QStringList &keys : {QStringList{QStringLiteral("list"), QStringLiteral("name")}, QStringList{QStringLiteral("isDone")},
                                        QStringList{QStringLiteral("displayOrderDate")},
                                        QStringList{QStringLiteral("list"), QStringLiteral("name")}, QStringList{QStringLiteral("list")}})
            q.addSelect(keys);
        return {q.selectKeysText(false).toUtf8(), q.bindings()};
    };
    const QString texts[] = {QStringLiteral("caf"), QStringLiteral("cafe")};
    std::size_t next = 0;
    std::int64_t rows = 0, counted = 0;
    for (auto _ : state) {
        const auto [sql, bindings] = statementFor(texts[next++ % 2]);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
        // SQLite numbers its parameters from 1.
        int i = 1;
        for (const auto &v : bindings) {
            const QByteArray utf8 = v.toString().toUtf8();
            // All values are bound as text. SQLITE_TRANSIENT makes SQLite take its own copy,
            // needed because utf8 is gone after each pass while the statement runs later.
            sqlite3_bind_text(st, i++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        // Reset on each iteration, so the counters describe one search and not the sum of all.
        rows = counted = 0;
        // If preparing failed, st is null, there are no columns and no row is stepped, so both
        // counters end at 0.
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Each column is read in the type SQLite reports for it, which avoids conversions;
            // nulls and blobs are skipped.
            for (int c = 0; c < columns; ++c)
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                    break;
                default:
                    break;
                }
            // A match with a completedDate adds 1 here and 0 to rows, so rows counts the open
            // matches alone, not every row stepped through.
            counted += sqlite3_column_int(st, columns - 1);
            rows += sqlite3_column_int(st, columns - 2);
        }
        // Finalized on every pass, because sqlite3_close() refuses a connection that still has
        // statements.
        sqlite3_finalize(st);
    }
    state.counters["rows"] = double(rows);
    state.counters["completed"] = double(counted);
    sqlite3_close(db);
}

}  // namespace

// Benchmarks run in the order they are registered, so these three and the first keystroke run all
// ask for the 100,000-task fixture in succession.
BENCHMARK(BM_SearchRawQuery)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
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
    // sharedFixture is a global and would otherwise be destroyed after main() returns, when the
    // QApplication its window relies on no longer exists.
    sharedFixture.release();
    return 0;
}
