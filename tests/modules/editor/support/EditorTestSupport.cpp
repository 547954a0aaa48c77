/*
 * Implements the recording doubles and the two fixtures the editor tests stand on. The store
 * fixture builds a real store in a temporary directory under a virtual clock, and its helpers seed
 * or change data and then call deliver(), so that queued work is finished before a test reads
 * back. The screen fixture adds a shown window whose drain is that same deliver(), which ties
 * settling the screen to settling the store. Setup therefore runs store first and window second,
 * and teardown goes the other way.
 */
#include "EditorTestSupport.h"

#include "LocalDate.h"
#include "QueueDrain.h"
#include "TaskRecords.h"
#include "TransitionForwarding.h"

#include "platform/kit/application/Application.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/foundation/UserDefaults.h"
#include "store/model/List.h"
#include "store/model/UserDefaultsKeys.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/accessibility/Swizzler.h"
#include "ui/navigation/KitViewHierarchy.h"

#include <QCoreApplication>
#include <QTest>
#include <QDir>

namespace editortest {

QStringList Journal::names() const
{
    // Entries keep the order of logging across both sinks: a screen view followed by a product
    // event "x" gives "usage:screen_view", "product:x".
    QStringList out;
    for (const auto &e : events)
        out << e.sink + QLatin1Char(':') + e.name;
    return out;
}

int Journal::count(const QString &name) const
{
    // Matches on the name alone, so an event logged once to each sink counts as 2.
    int n = 0;
    for (const auto &e : events)
        n += e.name == name ? 1 : 0;
    return n;
}

void RecordingAmplitude::logEvent(const QString &name, const std::optional<QVariantMap> &properties)
{
    journal->events.push_back({QStringLiteral("product"), name, properties.value_or(QVariantMap())});
}

void RecordingFirebase::logScreenView(const QString &screenName, const std::optional<QString> &screenClass)
{
    QVariantMap p{{QStringLiteral("screen_name"), screenName}};
    if (screenClass)
        p.insert(QStringLiteral("screen_class"), *screenClass);
    journal->events.push_back({QStringLiteral("usage"), QStringLiteral("screen_view"), p});
}

void RecordingFirebase::logEvent(const QString &name, const std::optional<QVariantMap> &parameters)
{
    journal->events.push_back({QStringLiteral("usage"), name, parameters.value_or(QVariantMap())});
}

void RecordingTransitionHandler::perform(const ITransition &transition)
{
    // A transition that the forwarding does not take is still recorded, as "other" with an empty
    // module name and a null input, so lastInput() returns null after it.
    if (!moduletest::forwardTransition(*this, transition))
        steps.push_back({QStringLiteral("other"), QString(), nullptr});
}

void EditorStoreTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    calendar = std::make_unique<ScopedCalendarSettings>(QStringLiteral("Europe/Berlin"), QStringLiteral("en_US"));
    clock = std::make_unique<dispatch::ScopedVirtualClock>();
    (*clock)->setNow(local(2026, 6, 15, 8, 0));
    // The standard defaults are shared and not owned by the fixture, so a style set by another
    // test is removed before anything here can read it.
    foundation::UserDefaults::standard().removeObject(QString::fromLatin1(UserDefaultsKeys::userInterfaceStyle));
    center = std::make_shared<usernotifications::RecordingNotificationCenter>();
    center->setAuthorizationStatus(usernotifications::AuthorizationStatus::authorized);
    localNotificationsService = std::make_shared<LocalNotificationsService>(center);
    store = std::make_shared<CoreDataService>(localNotificationsService, dir->path());
    // A fatal failure here leaves SetUp before the services below are built on the store, and
    // GoogleTest then skips the test body.
    ASSERT_TRUE(store->persistentContainer()->isLoaded());
    tasksService = std::make_shared<TasksService>(store, nullptr);
    listSettingsService = std::make_shared<ListSettingsService>(store);
    userService = std::make_shared<UserService>();
    listService = std::make_shared<ListService>(store, userService);
}

void EditorStoreTest::TearDown()
{
    // Must come first, since deliver() hands the store, the centre and the clock over as raw
    // pointers. The clock and calendar settings are then undone in the reverse order of SetUp.
    deliver();
    store.reset();
    clock.reset();
    calendar.reset();
}

void EditorStoreTest::deliver()
{
    moduletest::QueueDrain::run(store.get(), center.get(), clock.get(), 2);
}

foundation::Date EditorStoreTest::local(int y, int mo, int d, int h, int mi) const
{
    return moduletest::localDate(y, mo, d, h, mi);
}

QUuid EditorStoreTest::addTask(const TaskSeed &seed)
{
    const QUuid id = testsupport::seedTask(*store, seed);
    deliver();
    return id;
}

QUuid EditorStoreTest::addList(const QString &name, const std::optional<QString> &color, const std::optional<QString> &icon)
{
    // The callback fills this local by reference, which works because performAndWait returns only
    // after the block has run. If no list was made, it stays null, the expectation below fails and
    // the caller gets a null id.
    std::shared_ptr<List> created;
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        store->createList(ctx, name, false, false, 0, true, [&](std::shared_ptr<List> list) { created = list; });
        // Giving either value writes both: a colour without an icon sets the icon to nullopt. With
        // neither, the list keeps what createList gave it. The extra save is needed because these
        // changes come after the creation.
        if (created && (color || icon)) {
            created->setColor(color);
            created->setIcon(icon);
            EXPECT_TRUE(ctx->save());
        }
    });
    deliver();
    EXPECT_TRUE(created);
    return created ? created->listId() : QUuid();
}

std::optional<StoredTask> EditorStoreTest::readTask(const QUuid &taskId) const
{
    return moduletest::TaskRecords::read(*store, taskId);
}

std::vector<StoredTask> EditorStoreTest::allTasks() const
{
    return moduletest::TaskRecords::all(*store);
}

QStringList EditorStoreTest::pendingReminders() const
{
    // Requests still on their way into the centre would be missed if the list were read before it
    // is idle.
    center->waitUntilIdle();
    QStringList ids;
    for (const auto &request : center->pendingNotificationRequests())
        ids << request.identifier;
    return ids;
}

void EditorStoreTest::schedulePending(const QUuid &taskId)
{
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    store->scheduleNotificationForTaskId(ctx, taskId);
    deliver();
}

void EditorScreenTest::SetUp()
{
    EditorStoreTest::SetUp();
    kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
    kit::Application::shared().reset();
    registerInterfaceKitNibs();
    Swizzler::shared().resetForTesting();
    Swizzler::shared().performSwizzlingsIfNeeded();
    scene = std::make_shared<kit::WindowScene>(kit::SceneSession{});
    kit::Application::shared().addConnectedScene(scene);
    root = std::make_shared<kit::ViewController>();
    // Set before the window is shown, so that waiting for it to become active can already run the
    // fixture's queues.
    window.setDrain([this] { deliver(); });
    window.show(root, QSize(900, 640), scene);
    ASSERT_TRUE(window.waitUntilActive());
    // The handler looks modules up in the registry, which this method leaves unfilled; a test
    // calls registerEditorModules() afterwards.
    handler = std::make_shared<TransitionHandler>(registry, std::make_shared<KitViewHierarchy>());
}

void EditorScreenTest::TearDown()
{
    // Settling drains through deliver(), so it needs the store, which is why the base TearDown
    // runs last.
    settle();
    window.close();
    root.reset();
    scene.reset();
    QCoreApplication::processEvents();
    kit::Application::shared().reset();
    Swizzler::shared().resetForTesting();
    // The fixture lets go of the registry it made, and with it the assemblies and their handler.
    handler.reset();
    registry.reset();
    EditorStoreTest::TearDown();
}

void EditorScreenTest::present(const QString &moduleName, const std::shared_ptr<ModuleInput> &input)
{
    handler->present(Module(moduleName), input, true);
    settle();
}

void EditorScreenTest::settle()
{
    window.settle(1);
}

std::shared_ptr<kit::ViewController> EditorScreenTest::top() const
{
    return kit::Application::topViewController(root);
}

void EditorScreenTest::tap(const QString &identifier)
{
    // The assertion returns from tap() only: a missing button is recorded as a failure, yet the
    // calling test runs on unless it checks for that.
    auto *button = find<kit::Button>(identifier);
    ASSERT_NE(button, nullptr) << identifier.toStdString();
    button->sendActions(kit::ControlEvent::touchUpInside);
    settle();
}

void EditorScreenTest::snapshot(const QString &name, kit::UserInterfaceStyle style)
{
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT) + QStringLiteral("/editor");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The style has to reach the whole subtree and settle before the grab, or the picture could
    // mix both looks. The override stays on the window afterwards. For example, "notes" with the
    // dark style is written to editor/notes-dark.png.
    window->setOverrideUserInterfaceStyle(style);
    window->updateTraitsInSubtree();
    settle();
    const QString file = folder + QLatin1Char('/') + name
                         + (style == kit::UserInterfaceStyle::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
}

}  // namespace editortest
