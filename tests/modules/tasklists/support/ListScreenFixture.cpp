/*
 * Builds the surroundings a list screen needs, and gives tests short calls to open it, press its
 * controls and read its rows. SetUp prepares an active scene and two assemblies that share the
 * same services. The open methods build a controller from an assembly and hand it to show, which
 * makes it the current screen that the helpers work on, so a screen must be open before they are
 * called. Time moves only in small steps through advance, and TearDown takes everything down in
 * reverse, from screen to store.
 */
#include "ListScreenFixture.h"

#include "modules/tasklists/inboxList/InboxListModuleInput.h"
#include "modules/tasklists/list/ListModuleInput.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/presentation/StoreReviewController.h"
#include "platform/kit/application/SystemAppearance.h"
#include "shell/core/StateRestorationService.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "store/services/ListService.h"
#include "store/services/ListSettingsService.h"
#include "store/model/Task.h"
#include "store/services/UserService.h"
#include "ui/InterfaceKitNibs.h"

#include <QDir>

namespace liststest {

void ListScreenTest::SetUp()
{
    ListStoreTest::SetUp();
    // Pins the appearance to light, so results do not depend on the machine's own setting. A test
    // may replace the provider.
    kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
    // The application object is shared between tests, so it is reset before this test's scene is
    // connected.
    kit::Application::shared().reset();
    scene = std::make_shared<kit::WindowScene>(kit::SceneSession{});
    scene->setActivationState(kit::SceneActivationState::foregroundActive);
    kit::Application::shared().addConnectedScene(scene);
    reviews->install();
    registerInterfaceKitNibs();
    const auto userService = std::make_shared<UserService>();
    const auto listService = std::make_shared<ListService>(store, userService);
    const auto listSettingsService = std::make_shared<ListSettingsService>(store);
    const auto tracking = std::make_shared<ListTrackingService>(nullptr, productSink, usageSink);
    const auto restoration = std::make_shared<StateRestorationService>();
    listAssembly = std::make_shared<ListAssembly>(listService, listSettingsService, tracking, localNotificationsService, store,
                                                  restoration, tasksService, transitionHandler, userService);
    inboxAssembly = std::make_shared<InboxListAssembly>(listService, listSettingsService, tracking, localNotificationsService,
                                                        store, restoration, tasksService, transitionHandler, userService);
}

// Pending work runs once while the screen and its services still exist, and again after closing,
// before the assemblies and the store go. The shared review handler is cleared so that it cannot
// outlast the test.
void ListScreenTest::TearDown()
{
    settle();
    closeScreen();
    settle();
    listAssembly.reset();
    inboxAssembly.reset();
    kit::StoreReviewController::setHandler(nullptr);
    kit::Application::shared().reset();
    ListStoreTest::TearDown();
}

// Takes the controller out of the window before either is released. The check on window makes a
// second call harmless, as when a test closes the screen and TearDown does so again.
void ListScreenTest::closeScreen()
{
    if (window)
        window->setRootViewController(nullptr);
    window.reset();
    screen.reset();
}

// Rounds to whole steps of 0.05 s, since 0.15 / 0.05 can come out just under 3 and would be cut to
// 2 without the added half. Settling after each step lets work started by one timer set the next
// before time moves on.
void ListScreenTest::advance(double seconds)
{
    const int steps = int(seconds / 0.05 + 0.5);
    for (int i = 0; i < steps; ++i) {
        (*clock)->advance(0.05);
        settle();
    }
}

void ListScreenTest::show(const std::shared_ptr<ListViewController> &built)
{
    // Replaces the previous screen, so rows, cell and the tap helpers refer to the new one from
    // here on.
    screen = built;
    window.show(screen, QSize(720, 640), scene);
    settle();
}

std::shared_ptr<ListViewController> ListScreenTest::openList(const QUuid &listId, std::shared_ptr<RecordingOwner> owner)
{
    auto input = std::make_shared<ListModuleInput>(listId, ListSettingsType::plain, owner);
    auto built = std::dynamic_pointer_cast<ListViewController>(listAssembly->build(input, ModulePresentationStyle::child));
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_TRUE(built);
    show(built);
    return built;
}

std::shared_ptr<InboxListViewController> ListScreenTest::openInbox(std::shared_ptr<RecordingOwner> owner)
{
    // The inbox input carries no list id, only its settings type and the owner.
    auto input = std::make_shared<InboxListModuleInput>(ListSettingsType::inbox, owner);
    auto built = std::dynamic_pointer_cast<InboxListViewController>(inboxAssembly->build(input, ModulePresentationStyle::child));
    EXPECT_TRUE(built);
    show(built);
    return built;
}

// Reads names from the controller and also checks that the table has the same row count, so a
// table that was not updated fails too. A task without a name gives an empty string.
QStringList ListScreenTest::rows(int section) const
{
    QStringList names;
    const int n = screen->numberOfRowsInSection(*screen->tableView(), section);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(section), n) << "table and controller disagree";
    for (int row = 0; row < n; ++row)
        names << screen->fetchTask(kit::IndexPath::forRow(row, section))->name().value_or(QString());
    return names;
}

CheckCell *ListScreenTest::cell(int section, int row) const
{
    screen->tableView()->layoutIfNeeded();
    // A table may hold cells only for rows in view, so the row is scrolled in, without animation,
    // before its cell is asked for. The cast gives null for another kind of cell.
    screen->tableView()->scrollToRow(kit::IndexPath::forRow(row, section), kit::TableView::ScrollPosition::middle, false);
    return dynamic_cast<CheckCell *>(screen->tableView()->cellForRow(kit::IndexPath::forRow(row, section)));
}

void ListScreenTest::tapCheck(int section, int row)
{
    CheckCell *c = cell(section, row);
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_NE(c, nullptr);
    c->checkButton->sendActions(kit::ControlEvent::touchUpInside);
}

void ListScreenTest::tapUndo()
{
    screen->undoView()->cancelViewButton->sendActions(kit::ControlEvent::touchUpInside);
}

bool ListScreenTest::bannerVisible() const
{
    // Both conditions count, because a banner about to fade in is no longer hidden but may still
    // be fully transparent.
    return !screen->undoViewContainer()->isHidden() && screen->undoViewContainer()->alpha() > 0;
}

void ListScreenTest::addInboxSettings(SortType sort, bool ascending, bool hideCompleted, const QString &color)
{
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    // The call waits for the block to end, so capturing the arguments by reference is fine.
    ctx->performAndWait([&] {
        store->createListSettings(ctx, color, QStringLiteral("inbox"), hideCompleted, ListSettingsType::inbox, false, sort,
                                  ascending);
    });
    settle();
}

void ListScreenTest::grab(const QString &name)
{
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT "/lists");
    // mkpath also succeeds when the folder is already there, so repeated runs work.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Lays out pending changes first, so the picture shows the final positions.
    window->layoutIfNeeded();
    ASSERT_TRUE(window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

}  // namespace liststest
