// Cold start to the first painted window with 10,000 tasks in the store: the program's launch
// (store opened, services, analytics, registration, the scene's window and split view, a
// column showing the tasks) against a bare Qt window showing one list widget of the same rows
// read straight from the file. Both run in each iteration; the counters give both times in ms
// and their ratio.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Paths.h"
#include "platform/kit/Application.h"
#include "platform/kit/Label.h"
#include "platform/kit/Nib.h"
#include "platform/kit/NibRegistry.h"
#include "platform/kit/TableView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/WindowScene.h"
#include "platform/objectstore/PersistentContainer.h"
#include "platform/usernotifications/RecordingNotificationCenter.h"
#include "shell/app/AppDelegate.h"
#include "shell/app/SceneColumns.h"
#include "shell/app/SceneDelegate.h"
#include "shell/core/CompositionRoot.h"
#include "shell/core/UnsavedEditsGate.h"
#include "store/CoreDataService.h"
#include "store/Task.h"
#include "ui/navigation/KitViewHierarchy.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

namespace {

constexpr int taskCount = 10000;

class NameCell : public kit::TableViewCell {
public:
    NameCell()
    {
        label = new kit::Label;
        contentView()->addSubviewBindedToAnchors(label, kit::EdgeInsets{0, 16, 0, 16});
    }
    kit::Label *label;
};

// The first column for the measurement: every task's name from the view context in a table.
class TaskColumn final : public kit::ViewController, public kit::TableViewDataSource {
public:
    explicit TaskColumn(std::shared_ptr<CoreDataService> store) : store_(std::move(store)) {}

protected:
    void loadView() override
    {
        kit::ViewController::loadView();
        tasks_ = store_->persistentContainer()->viewContext()->fetchAs<Task>(Task::fetchRequest());
        table_ = new kit::TableView;
        table_->registerNib(kit::Nib::named(QStringLiteral("BenchNameCell")), QStringLiteral("BenchNameCell"));
        view()->addSubviewBindedToAnchors(table_);
        table_->setDataSource(std::shared_ptr<kit::TableViewDataSource>(shared_from_this(), this));
    }
    int numberOfRowsInSection(kit::TableView &, int) override { return int(tasks_.size()); }
    kit::TableViewCell *cellForRowAt(kit::TableView &tv, const kit::IndexPath &p) override
    {
        auto *cell = static_cast<NameCell *>(tv.dequeueReusableCell(QStringLiteral("BenchNameCell"), p));
        cell->label->setText(tasks_[std::size_t(p.row)]->name().value_or(QString()));
        return cell;
    }

private:
    std::shared_ptr<CoreDataService> store_;
    std::vector<std::shared_ptr<Task>> tasks_;
    kit::TableView *table_ = nullptr;
};

class ColumnAssembly final : public IAssembly {
public:
    ColumnAssembly(Module module, std::shared_ptr<CoreDataService> store) : module_(std::move(module)), store_(std::move(store)) {}
    Module module() const override { return module_; }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &, ModulePresentationStyle) override
    {
        if (store_)
            return std::make_shared<TaskColumn>(store_);
        return std::make_shared<kit::ViewController>();
    }
    std::shared_ptr<INavigationHandler> navigationHandler() override { return nullptr; }

private:
    Module module_;
    std::shared_ptr<CoreDataService> store_;
};

SceneColumns anyColumns()
{
    SceneColumns columns;
    columns.homeInput = [](const auto &) { return std::shared_ptr<ModuleInput>(); };
    columns.isHome = [](const auto &c) { return c != nullptr; };
    columns.todayListInput = [](const auto &) { return std::shared_ptr<ModuleInput>(); };
    columns.isTodayList = [](const auto &c) { return c != nullptr; };
    return columns;
}

void seed(const QString &directory)
{
    CoreDataService store(nullptr, directory);
    const auto ctx = store.persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        const auto now = dispatch::now();
        for (int i = 0; i < taskCount; ++i) {
            auto task = ctx->insert<Task>();
            task->setTaskId(QUuid::createUuid());
            task->setName(QStringLiteral("Task number %1").arg(i));
            task->setCreatedDate(now);
            task->setSyncDate(now);
            task->setDisplayOrderDate(now);
            task->setTodayDisplayOrderDate(now);
        }
        ctx->save();
    });
}

double programStartMs(const QString &directory)
{
    QElapsedTimer timer;
    timer.start();
    CompositionRoot root;
    auto center = std::make_shared<usernotifications::RecordingNotificationCenter>();
    root.notificationCenter = [center] { return center; };
    root.container->singleton<std::shared_ptr<CoreDataService>>(QStringLiteral("localStorage"), [&root, directory] {
        return std::make_shared<CoreDataService>(root.localNotificationsService(), directory);
    });
    root.installViewHierarchy(std::make_shared<KitViewHierarchy>());

    auto app = std::make_shared<AppDelegate>(root);
    app->modules = {{QStringLiteral("home"), [](const Module &m, ApplicationContainer &c, const auto &) {
                         return std::make_shared<ColumnAssembly>(m, c.localStorage());
                     }},
                    {QStringLiteral("todayList"), [](const Module &m, ApplicationContainer &, const auto &) {
                         return std::make_shared<ColumnAssembly>(m, nullptr);
                     }}};
    app->willFinishLaunching(kit::Application::shared(), {});
    app->didFinishLaunching(kit::Application::shared(), {});

    auto scene = std::make_shared<kit::WindowScene>(kit::SceneSession{});
    auto delegate = std::make_shared<SceneDelegate>(root, anyColumns(), UnsavedEditsGate::shared());
    scene->setDelegate(delegate);
    kit::Application::shared().addConnectedScene(scene);
    delegate->willConnectTo(scene, scene->session(), {});
    delegate->window->repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;

    delegate->window->hide();
    kit::Application::shared().reset();
    // Let the background icon preload finish before the next round.
    dispatch::Queue::global(dispatch::QualityOfService::userInteractive).sync([] {});
    return ms;
}

double bareWindowMs(const QString &storeFile)
{
    QElapsedTimer timer;
    timer.start();
    QStringList names;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(storeFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        // The name column of the task table, whatever the store calls it.
        if (sqlite3_prepare_v2(db, "SELECT name FROM Task", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(db);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QListWidget;
    list->addItems(names);
    layout->addWidget(list);
    window.resize(1100, 720);
    window.show();
    window.repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (names.size() != taskCount)
        return -1;
    return ms;
}

void BM_ColdStartToFirstPaintWithTenThousandTasks(benchmark::State &state)
{
    QTemporaryDir home;
    foundation::Paths::setHomeOverride(home.path());
    kit::NibRegistry::shared().registerNib(QStringLiteral("BenchNameCell"), [] { return new NameCell; });
    const QString directory = home.filePath(QStringLiteral("store"));
    QDir().mkpath(directory);
    seed(directory);
    const QString storeFile = directory + QStringLiteral("/") + QString::fromLatin1(CoreDataService::storeFileName);

    double programTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        const double program = programStartMs(directory);
        const double bare = bareWindowMs(storeFile);
        if (bare < 0) {
            state.SkipWithError("the bare window could not read the store's task names");
            break;
        }
        programTotal += program;
        bareTotal += bare;
        state.SetIterationTime(program / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["program_ms"] = programTotal / n;
    state.counters["bare_qt_ms"] = bareTotal / n;
    state.counters["ratio"] = bareTotal > 0 ? programTotal / bareTotal : 0;
}
BENCHMARK(BM_ColdStartToFirstPaintWithTenThousandTasks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
