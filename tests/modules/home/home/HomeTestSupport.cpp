/*
 * Builds the surroundings in which the home tests run: a store in a temporary directory, a virtual
 * clock, a fixed time zone and locale, a recording analytics sink, the services, and a home
 * assembly whose links make recordable inputs. SetUp wires these from the ground up and TearDown
 * lets them go, the screen first. The seeding helpers write to the store and then run the queues,
 * so a shown screen has caught up when they return. The reading helpers turn cells, stored lists,
 * transitions and analytics records into plain strings for the tests to compare.
 */
#include "HomeTestSupport.h"

#include "LocalDate.h"
#include "NoTasksTracking.h"
#include "QueueDrain.h"
#include "TaskRecords.h"
#include "TransitionForwarding.h"

#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/UsageAnalyticsClient.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/objectstore/PersistentStore.h"
#include "shell/core/StateRestorationService.h"
#include "shell/core/tracking/AmplitudeTrackingService.h"
#include "shell/core/tracking/FirebaseTrackingService.h"
#include "shell/core/tracking/HomeTrackingService.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "shell/core/tracking/SearchTrackingService.h"
#include "store/services/GroupDataManager.h"
#include "store/model/List.h"
#include "store/services/ListService.h"
#include "store/services/ListSettingsService.h"
#include "store/model/Task.h"
#include "store/services/TasksService.h"
#include "store/model/UserDefaultsKeys.h"
#include "store/services/UserService.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"

#include <QJsonDocument>
#include <QJsonObject>


namespace hometest {

namespace {

// Each text begins with a space, so it can be appended to a line as it is; no type adds nothing.
QString typeText(const std::optional<ListSettingsType> &type)
{
    if (!type)
        return {};
    switch (*type) {
    case ListSettingsType::today:
        return QStringLiteral(" today");
    case ListSettingsType::inbox:
        return QStringLiteral(" inbox");
    case ListSettingsType::plain:
        return QStringLiteral(" plain");
    }
    return {};
}

}  // namespace

void RecordingTransitionHandler::perform(const ITransition &transition)
{
    moduletest::forwardTransition(*this, transition);
}

// Gives one line for each step: kind, module, then the type and the list id where the input has
// them, as in "show list plain" followed by the id in upper case. An input that is not a LinkInput
// adds nothing after the module.
QStringList RecordingTransitionHandler::described() const
{
    QStringList out;
    for (const auto &step : steps) {
        QString line = step.kind + QLatin1Char(' ') + step.module;
        if (const auto input = std::dynamic_pointer_cast<LinkInput>(step.input)) {
            line += typeText(input->type);
            if (input->listId)
                line += QLatin1Char(' ') + input->listId->toString(QUuid::WithoutBraces).toUpper();
        }
        out << line;
    }
    return out;
}

void HomeModuleTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    // Fixes where a day begins and how dates are written, so that texts such as MONDAY and June 16
    // do not depend on the machine.
    calendar = std::make_unique<ScopedCalendarSettings>(QStringLiteral("Europe/Berlin"), QStringLiteral("en_US"));
    // Comes before the store and the services, so that whatever they date uses the virtual time.
    clock = std::make_unique<dispatch::ScopedVirtualClock>();
    (*clock)->setNow(local(2026, 6, 15, 8, 0));
    kit::ViewAnimation::setAnimationsInstant(true);
    foundation::setPrintSink([](const QString &) {});
    auto &defaults = foundation::UserDefaults::standard();
    // Defaults outlast a test. A layout of "grid" left behind, for example, would change the count
    // texts of the next one.
    for (const char *key : {UserDefaultsKeys::homeViewType, UserDefaultsKeys::userInterfaceStyle, "restoration", "completedTasks"})
        defaults.removeObject(QString::fromLatin1(key));
    // The shared defaults may be unavailable, and then there is nothing to remove.
    if (auto group = GroupDataManager::shared().sharedDefaults())
        group->removeObject(QString::fromLatin1(GroupDataManager::taskIdsKey));

    // In place before the clients are reset and configured. The sink is emptied afterwards, so a
    // test sees only records made after this point.
    sink = std::make_unique<analytics::ScopedRecordingSink>();
    analytics::ProductAnalyticsClient::instance().resetForTesting();
    analytics::UsageAnalyticsClient::instance().configure();
    (*sink)->clear();

    store = std::make_shared<QuietStore>(dir->path());
    ASSERT_TRUE(store->persistentContainer()->isLoaded());
    userService = std::make_shared<UserService>();
    tasksService = std::make_shared<TasksService>(store, std::make_shared<moduletest::NoTasksTracking>());
    listService = std::make_shared<ListService>(store, userService);
    listSettingsService = std::make_shared<ListSettingsService>(store);
    restoration = std::make_shared<StateRestorationService>();
    // Both assemblies below get this one recorder, so everything they open lands in a single list,
    // in order.
    transitions = std::make_shared<RecordingTransitionHandler>();
    const auto amplitude = std::make_shared<AmplitudeTrackingService>();
    const auto firebase = std::make_shared<FirebaseTrackingService>();
    searchAssembly = std::make_shared<SearchAssembly>(std::make_shared<ListTrackingService>(nullptr, amplitude, firebase), nullptr, store,
                                                      std::make_shared<SearchTrackingService>(amplitude, firebase), tasksService,
                                                      transitions, userService);

    HomeModuleLinks links;
    // One builder serves all the links. It notes what home asked for in a LinkInput, so a
    // transition can be described without building the screen behind it.
    const auto input = [](QString module, std::optional<ListSettingsType> type, std::optional<QUuid> listId,
                          HomeModuleLinks::Home h) {
        auto in = std::make_shared<LinkInput>();
        in->module = std::move(module);
        in->type = type;
        in->listId = listId;
        in->home = std::move(h);
        return std::shared_ptr<ModuleInput>(in);
    };
    // The links capture the builder by value because they are used long after SetUp has returned.
    links.todayListInput = [input](ListSettingsType t, HomeModuleLinks::Home h) { return input("todayList", t, {}, h); };
    links.inboxListInput = [input](ListSettingsType t, HomeModuleLinks::Home h) { return input("inboxList", t, {}, h); };
    links.listInput = [input](QUuid id, ListSettingsType t, HomeModuleLinks::Home h) { return input("list", t, id, h); };
    links.newListInput = [input](HomeModuleLinks::Home h) { return input("newList", {}, {}, h); };
    links.settingsInput = [input](HomeModuleLinks::Home h) { return input("settings", {}, {}, h); };
    // The calendar gets no home, no type and no id, so it is described by its module alone.
    links.calendarInput = [input] { return input("calendar", {}, {}, {}); };
    homeAssembly = std::make_shared<HomeAssembly>(std::make_shared<HomeTrackingService>(amplitude, firebase), listService,
                                                  listSettingsService, store, searchAssembly, restoration, tasksService,
                                                  transitions, userService, links);
}

void HomeModuleTest::TearDown()
{
    // The screen goes first, and the queues are then run while the store and the clock still
    // exist, so that work already queued can finish.
    window.reset();
    home.reset();
    deliver();
    homeAssembly.reset();
    searchAssembly.reset();
    tasksService.reset();
    listService.reset();
    listSettingsService.reset();
    // Released after the assemblies and services that were given it.
    store.reset();
    sink.reset();
    analytics::ProductAnalyticsClient::instance().resetForTesting();
    analytics::UsageAnalyticsClient::instance().resetForTesting();
    foundation::setPrintSink(nullptr);
    kit::ViewAnimation::setAnimationsInstant(false);
    // The clock and the calendar go last, since the steps before them may still ask for the time.
    clock.reset();
    calendar.reset();
}

// Needs the store and the clock to be alive. showHome and the add helpers call it themselves; a
// test calls it after a notification, a drag or a direct call on the store.
void HomeModuleTest::deliver()
{
    moduletest::QueueDrain::run(store.get(), nullptr, clock.get(), 3);
}

foundation::Date HomeModuleTest::local(int y, int mo, int d, int h, int mi, int s) const
{
    return moduletest::localDate(y, mo, d, h, mi, s);
}

// Returns with the queues already run, so a count on the shown screen can be read at once. The id
// can be used to refer to the task later.
QUuid HomeModuleTest::addTask(const TaskSeed &seed)
{
    const QUuid id = testsupport::seedTask(*store, seed);
    (*clock)->advance(0.001);   // distinct manual orders
    deliver();
    return id;
}

// Writes the list through a background context and not through the list service, so a shown home
// learns of it as a change in the store.
QUuid HomeModuleTest::addList(const QString &name)
{
    const QUuid id = QUuid::createUuid();
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    // Waiting for the block means that the list is saved before the queues are run, and makes it
    // sound to capture locals by reference.
    ctx->performAndWait([&] {
        auto list = ctx->insert<List>();
        const auto now = dispatch::now();
        list->setListId(id);
        list->setName(name);
        list->setColor(QStringLiteral("p3color1"));
        list->setIcon(QStringLiteral("tag"));
        list->setCreatedDate(now);
        // Home orders lists by this date. The clock moves on by a millisecond after each list, so
        // lists appear in the order in which they were added.
        list->setDisplayOrderDate(now);
        list->setSyncDate(now);
        list->setSortAscending(true);
        EXPECT_TRUE(ctx->save());
    });
    (*clock)->advance(0.001);
    deliver();
    return id;
}

// Reads through a new context, so the result is what was saved and not what the screen holds.
QStringList HomeModuleTest::listNamesInStoreOrder() const
{
    QStringList names;
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto request = List::fetchRequest();
        request.sortDescriptors = {{QStringLiteral("displayOrderDate"), true}};
        // A list without a name still takes its place, as an empty string.
        for (const auto &list : ctx->fetchAs<List>(request))
            names << list->name().value_or(QString());
    });
    return names;
}

qint64 HomeModuleTest::count(const QString &entity) const
{
    qint64 n = -1;
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    // A failed count gives -1, which cannot be mistaken for an entity without rows.
    ctx->performAndWait([&] { n = ctx->count(objectstore::FetchRequest(entity)).value_or(-1); });
    return n;
}

// Lays out twice on purpose: the first pass gives the views their sizes, deliver() brings in the
// loaded data, and the second pass places the cells for that data. Tests read cells right after
// this call. It replaces home, so a test that shows several screens resets window and home in
// between.
std::shared_ptr<HomeViewController> HomeModuleTest::showHome(std::optional<UserStateSettings> restored, int width)
{
    auto built = homeAssembly->build(std::make_shared<HomeModuleInput>(restored), ModulePresentationStyle::child);
    home = std::dynamic_pointer_cast<HomeViewController>(built);
    EXPECT_TRUE(home);
    window.show(home, QSize(width, 800));
    home->view()->layoutIfNeeded();
    home->collectionView->layoutIfNeeded();
    deliver();
    home->collectionView->layoutIfNeeded();
    return home;
}

QString HomeModuleTest::itemTitle(int section, int item) const
{
    // The arguments are turned round here: the helper takes the section first, and forItem takes
    // the item first.
    auto *cell = home->collectionView->cellForItem(kit::IndexPath::forItem(item, section));
    if (auto *row = dynamic_cast<HomeRowCell *>(cell))
        return row->titleLabel->text();
    if (auto *grid = dynamic_cast<HomeGridCell *>(cell))
        return grid->titleLabel->text();
    // A marker that differs from an empty text, so a missing cell shows up as such in a failed
    // comparison.
    return QStringLiteral("<no cell>");
}

// A hidden count reads as an empty string whatever its label still holds. A row hides the
// container around the label, while a grid tile hides the label itself.
QString HomeModuleTest::itemCount(int section, int item) const
{
    auto *cell = home->collectionView->cellForItem(kit::IndexPath::forItem(item, section));
    if (auto *row = dynamic_cast<HomeRowCell *>(cell))
        return row->tasksContainerView->isHidden() ? QString() : row->tasksLabel->text();
    if (auto *grid = dynamic_cast<HomeGridCell *>(cell))
        return grid->tasksLabel->isHidden() ? QString() : grid->tasksLabel->text();
    return QStringLiteral("<no cell>");
}

// Gives one line for each event, in the order recorded: client, name and, if there are any, the
// properties as compact JSON. Records of other kinds are left out.
QStringList HomeModuleTest::sent() const
{
    QStringList out;
    for (const auto &r : (*sink)->records()) {
        if (r.kind != analytics::EventRecord::Kind::event)
            continue;
        QString line = analytics::clientName(r.client) + QLatin1Char(' ') + r.name;
        // The JSON object keeps its keys sorted, so the text is the same whatever order the
        // properties were set in: screen_class comes before screen_name.
        if (r.hasProperties)
            line += QLatin1Char(' ')
                    + QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(r.properties)).toJson(QJsonDocument::Compact));
        out << line;
    }
    return out;
}

}  // namespace hometest
