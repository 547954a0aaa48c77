/*
 * Runs the complete program inside a test and gives the test the means to act on it and read it.
 * SetUp registers a scene delegate built on the fixture's root_, and launch starts the application
 * and waits for a window. The accessors then walk from the first connected scene to its window,
 * split view, Home and detail screen, looking them up on each call, so they follow a scene that
 * was reconnected. Seeding and reading tasks goes straight to the store and works without a
 * window, which lets tests seed before launch. Many actions end in settle(), so their effects can
 * be checked on return.
 */
#include "ProgramTest.h"

#include "TaskRecords.h"

#include "modules/home/home/HomeViewController.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/lists/TableViewCell.h"
#include "app/SceneColumns.h"
#include "store/model/List.h"
#include "ui/cells/home/AddListGridCell.h"
#include "ui/cells/home/AddListRowCell.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"
#include "ui/packs/FeatherIconPacks.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TitleTextView.h"
#include "ui/views/EditingNavigationBarView.h"
#include "ui/views/NavigationBarView.h"
#include "platform/calendarview/MonthGridDayCell.h"
#include "platform/calendarview/MonthGridView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace programtests {

void ProgramTest::SetUp()
{
    AppTest::SetUp();
    analytics::ProductAnalyticsClient::instance().resetForTesting();
    // These defaults live in a shared object that outlasts a single test, so a view type or
    // setting left by an earlier test would otherwise change what Home and the lists show.
    foundation::UserDefaults::standard().removeObject(QStringLiteral("homeViewType"));
    foundation::UserDefaults::standard().removeObject(QStringLiteral("completedTasks"));
    root_.installIconPacks(std::make_shared<FeatherIconPacks>());
    // The manifest is shared too. It is emptied first so that the configuration registered next is
    // the one in force, and its factory captures this fixture, which is why TearDown empties it
    // again before the fixture is destroyed.
    kit::SceneManifest::shared().clear();
    kit::SceneManifest::shared().registerConfiguration(QStringLiteral("Default Configuration"), [this] {
        return std::make_shared<SceneDelegate>(root_, SceneColumns::standard(), UnsavedEditsGate::shared());
    });
}

void ProgramTest::TearDown()
{
    AppTest::TearDown();
    kit::SceneManifest::shared().clear();
    // launch put this fixture's own recorder in place; the shared one goes back so that later
    // tests do not report to a recorder whose fixture is gone.
    review::ReviewRequestRecorder::shared()->install();
    app_.reset();
}

// Uses ASSERT, which returns from this method and not from the calling test: after a failed launch
// the test goes on, so tests check the screens they fetch before using them.
void ProgramTest::launch(const QStringList &urls)
{
    kit::Application::LaunchConfiguration configuration;
    configuration.arguments = QStringList{QStringLiteral("quillory")} + urls;
    configuration.singleInstance = false;
    configuration.delegateFactory = [this] {
        // The fixture keeps a reference to the delegate as well, so tests can compare against it,
        // for example to see that it is the one answering the notification centre.
        app_ = std::make_shared<AppDelegate>(root_);
        return app_;
    };
    ASSERT_EQ(kit::Application::shared().launch(configuration), kit::Application::LaunchResult::launched);
    // The program installs the shared recorder while it sets up; this one stands in for it.
    reviews_->install();
    kit::Application::shared().setApplicationState(kit::ApplicationState::active);
    settle();
    ASSERT_NE(window(), nullptr);
}

void ProgramTest::reconnectScene(const QStringList &urls)
{
    auto &application = kit::Application::shared();
    application.setApplicationState(kit::ApplicationState::background);
    // A copy of the list, because disconnectScene changes the set of connected scenes while the
    // loop is running.
    const auto scenes = application.connectedScenes();
    for (const auto &scene : scenes) {
        if (const auto d = scene->delegate(); d && d->window)
            d->window->hide();
        application.disconnectScene(scene);
    }
    // Lets the work left by the old scene finish before the new one is connected, so the two do
    // not mix.
    settle();
    kit::SceneConnectionOptions options;
    for (const QString &url : urls)
        options.urlContexts.append(kit::OpenURLContext::fromString(url));
    application.connectScene(options);
    application.setApplicationState(kit::ApplicationState::active);
    settle();
}

void ProgramTest::openURL(const QString &url)
{
    kit::Application::shared().openURLs({url});
    settle();
}

void ProgramTest::advance(double seconds)
{
    constexpr double step = 0.05;
    // The small tolerance absorbs rounding: ten additions of 0.05 can end a hair below 0.5, which
    // would otherwise cause an extra, almost empty step. The last step is cut to what is left, so
    // 0.12 runs as 0.05, 0.05 and 0.02. Zero or a negative value does nothing, not even a settle.
    for (double done = 0; done + 1e-9 < seconds; done += step) {
        clock_->advance(std::min(step, seconds - done));
        settle();
    }
}

// Looks at the first connected scene and answers null when there is none. window, split, home and
// detail pass that null on, so they can be called before launch.
std::shared_ptr<SceneDelegate> ProgramTest::sceneDelegate() const
{
    const auto &scenes = kit::Application::shared().connectedScenes();
    return scenes.empty() ? nullptr : std::dynamic_pointer_cast<SceneDelegate>(scenes.front()->delegate());
}

std::shared_ptr<kit::Window> ProgramTest::window() const
{
    const auto d = sceneDelegate();
    return d ? d->window : nullptr;
}

std::shared_ptr<kit::SplitViewController> ProgramTest::split() const
{
    const auto w = window();
    return w ? std::dynamic_pointer_cast<kit::SplitViewController>(w->rootViewController()) : nullptr;
}

std::shared_ptr<HomeViewController> ProgramTest::home() const
{
    const auto s = split();
    if (!s || s->viewControllers().empty())
        return nullptr;
    return std::dynamic_pointer_cast<HomeViewController>(s->viewControllers().front());
}

std::shared_ptr<kit::ViewController> ProgramTest::detail() const
{
    const auto s = split();
    // With fewer than two columns there is no detail screen. For a navigation controller the top
    // of its stack is the answer; one with an empty stack is returned itself.
    if (!s || s->viewControllers().size() < 2)
        return nullptr;
    auto vc = s->viewControllers()[1];
    if (const auto nav = std::dynamic_pointer_cast<kit::NavigationController>(vc); nav && !nav->viewControllers().empty())
        return nav->viewControllers().back();
    return vc;
}

std::vector<std::shared_ptr<kit::ViewController>> ProgramTest::allScreens() const
{
    std::vector<std::shared_ptr<kit::ViewController>> out;
    // Depth first, with each screen added before those below it, and find returns the first match
    // in this order. It is a std::function because the lambda has to call itself.
    std::function<void(const std::shared_ptr<kit::ViewController> &)> visit = [&](const std::shared_ptr<kit::ViewController> &vc) {
        // The same controller can be reached by several paths, for example as a column and as a
        // child. Skipping known ones keeps the result free of duplicates and ends the recursion
        // when links lead back.
        if (!vc || std::find(out.begin(), out.end(), vc) != out.end())
            return;
        out.push_back(vc);
        if (const auto s = std::dynamic_pointer_cast<kit::SplitViewController>(vc))
            for (const auto &c : s->viewControllers())
                visit(c);
        if (const auto nav = std::dynamic_pointer_cast<kit::NavigationController>(vc))
            for (const auto &c : nav->viewControllers())
                visit(c);
        for (const auto &c : vc->children())
            visit(c);
        visit(vc->presentedViewController());
    };
    visit(split());
    return out;
}

void ProgramTest::clickHomeItem(int section, int item)
{
    const auto h = home();
    ASSERT_NE(h, nullptr);
    h->collectionView->selectItemAsUser(kit::IndexPath::forItem(item, section));
    settle();
}

QStringList ProgramTest::homeTitles(int section) const
{
    QStringList titles;
    const auto h = home();
    if (!h)
        return titles;
    auto &cv = *h->collectionView;
    cv.layoutIfNeeded();
    for (int item = 0; item < cv.numberOfItemsInSection(section); ++item) {
        // Each item is brought into view before its cell is requested, so long sections can be
        // read to the end. This moves Home's scroll position, although the method is const. An
        // item without a known cell still adds an entry, "<other>", so positions in the result
        // match item indexes.
        cv.scrollToItem(kit::IndexPath::forItem(item, section), kit::CollectionView::ScrollPosition::centeredVertically, false);
        auto *cell = cv.cellForItem(kit::IndexPath::forItem(item, section));
        if (auto *row = dynamic_cast<HomeRowCell *>(cell))
            titles << row->titleLabel->text();
        else if (auto *grid = dynamic_cast<HomeGridCell *>(cell))
            titles << grid->titleLabel->text();
        else if (auto *add = dynamic_cast<AddListRowCell *>(cell))
            titles << add->titleLabel->text();
        else if (dynamic_cast<AddListGridCell *>(cell))
            titles << QStringLiteral("+");
        else
            titles << QStringLiteral("<other>");
    }
    return titles;
}

// Unlike homeTitles, this neither lays out nor scrolls, and it uses home() without a check: call
// it after launch, for an item that is on screen. An empty string means the count is hidden, while
// "<no cell>" means no Home cell was found there.
QString ProgramTest::homeCount(int section, int item) const
{
    auto *cell = home()->collectionView->cellForItem(kit::IndexPath::forItem(item, section));
    if (auto *row = dynamic_cast<HomeRowCell *>(cell))
        return row->tasksContainerView->isHidden() ? QString() : row->tasksLabel->text();
    if (auto *grid = dynamic_cast<HomeGridCell *>(cell))
        return grid->tasksLabel->isHidden() ? QString() : grid->tasksLabel->text();
    return QStringLiteral("<no cell>");
}

// Lays out and scrolls to the row before asking for its cell. The answer is null when there is no
// cell or it is not a CheckCell, so callers have to check it.
CheckCell *ProgramTest::rowCell(kit::TableView &table, int section, int row)
{
    table.layoutIfNeeded();
    table.scrollToRow({section, row}, kit::TableView::ScrollPosition::middle, false);
    return dynamic_cast<CheckCell *>(table.cellForRow({section, row}));
}

QStringList ProgramTest::rowTitles(kit::TableView &table, int section)
{
    QStringList titles;
    // A section the table does not have gives an empty list, the same as a section without rows.
    if (section >= table.numberOfSections())
        return titles;
    for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
        auto *cell = rowCell(table, section, row);
        titles << (cell ? cell->titleTextView->text() : QStringLiteral("<other>"));
    }
    return titles;
}

// Does not settle or move the clock, unlike click. The quit tests build on this: they tick,
// advance 0.1 s and expect the store to hold the task as not done yet.
void ProgramTest::tick(kit::TableView &table, int section, int row)
{
    auto *cell = rowCell(table, section, row);
    ASSERT_NE(cell, nullptr);
    cell->checkButton->sendActions(kit::ControlEvent::touchUpInside);
}

void ProgramTest::click(kit::Control *control)
{
    ASSERT_NE(control, nullptr);
    // The event goes straight to the control and not through the mouse, so a disabled button is
    // ruled out here first. Visibility is not checked; closeSheet does that for itself.
    ASSERT_TRUE(control->isEnabled());
    control->sendActions(kit::ControlEvent::touchUpInside);
    settle();
}

void ProgramTest::clickRow(kit::TableView &table, int section, int row)
{
    const kit::IndexPath path{section, row};
    table.layoutIfNeeded();
    table.scrollToRow(path, kit::TableView::ScrollPosition::none, false);
    kit::TableViewCell *cell = table.cellForRow(path);
    ASSERT_NE(cell, nullptr);
    // A real mouse click in the middle of the cell, so the row is chosen through the widget's own
    // event handling.
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    settle();
}

void ProgramTest::closeSheet(const std::shared_ptr<kit::ViewController> &sheet)
{
    ASSERT_NE(sheet, nullptr);
    kit::Button *close = nullptr;
    // The two kinds of bar are tried in turn, and the right button of the first one found is taken
    // as the close button.
    if (auto *bar = sheet->view()->findChild<NavigationBarView *>())
        close = bar->rightButton;
    else if (auto *editing = sheet->view()->findChild<EditingNavigationBarView *>())
        close = editing->rightButton;
    ASSERT_NE(close, nullptr) << "the sheet has no bar with a close button";
    ASSERT_FALSE(close->isHidden());
    click(close);
}

void ProgramTest::clickDay(MonthGridView &grid, foundation::Date day)
{
    auto *cell = grid.cellForDate(day);
    ASSERT_TRUE(cell) << "day not on screen";
    QWidget *target = grid.contentContainer();
    // The cell's geometry is used as a position inside the content container, which is the widget
    // that receives both events.
    const QPointF at = cell->geometry().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // On release the left button is named as the cause but no longer as held, as Qt reports a real
    // click. Nothing settles afterwards; that is left to the caller.
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

QUuid ProgramTest::addTask(const TaskSeed &seed)
{
    const QUuid id = testsupport::seedTask(*store(), seed);
    settle();
    return id;
}

QUuid ProgramTest::addTaskWithReminder(const TaskSeed &seed)
{
    const QUuid id = addTask(seed);
    // Scheduling is given just the id, so the task has to be in the store before this call.
    store()->scheduleNotificationForTaskId(store()->persistentContainer()->newBackgroundContext(), id);
    settle();
    return id;
}

QUuid ProgramTest::addList(const QString &name)
{
    std::shared_ptr<List> created;
    const auto ctx = store()->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        store()->createList(ctx, name, false, false, 0, true, [&](std::shared_ptr<List> list) { created = list; });
    });
    // The new list arrives through a callback that writes to a local variable, so the method
    // settles before looking at it. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value; on failure the caller gets a null id.
    settle();
    EXPECT_TRUE(created);
    return created ? created->listId() : QUuid();
}

std::optional<StoredTask> ProgramTest::readTask(const QUuid &id)
{
    return moduletest::TaskRecords::read(*store(), id);
}

std::vector<StoredTask> ProgramTest::allTasks()
{
    return moduletest::TaskRecords::all(*store());
}

// Identifiers are the string form of task ids, in the centre's own order; sort them before
// comparing more than one.
QStringList ProgramTest::pendingIdentifiers() const
{
    QStringList ids;
    for (const auto &request : center_->pendingNotificationRequests())
        ids << request.identifier;
    return ids;
}

std::optional<foundation::Date> ProgramTest::pendingDate(const QUuid &id) const
{
    for (const auto &r : center_->pendingNotificationRequests())
        if (r.identifier == foundation::uuidString(id) && r.trigger)
            return r.trigger->fireDate();
    return std::nullopt;
}

}  // namespace programtests
