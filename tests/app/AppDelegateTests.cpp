/*
 * Checks what the app delegate does at launch and how it registers modules. The tests run on
 * AppTest's composition root with a stub row for each real module, so registration can be followed
 * without building real screens. A probe scene delegate copies the state at the moment the scene
 * connects, which shows the order of the launch and not just its end result. The registration
 * tests look at build order, the search assembly handed to home and the handling of a repeated
 * name.
 */
#include "AppTestSupport.h"

#include "platform/analytics/ProductAnalyticsClient.h"
#include "tests/support/doubles/RecordingSink.h"
#include "app/AppDelegate.h"
#include "app/Environment.h"
#include "shell/core/AssemblyContainer.h"

#include "tests/shell/core/ShellTestSupport.h"

#include <QStringList>

namespace apptests {
namespace {

// Remembers what the launch had done by the time the scene connected.
class ProbeSceneDelegate final : public kit::SceneDelegate {
public:
    std::function<void()> onConnect;
    void willConnectTo(const std::shared_ptr<kit::Scene> &, const kit::SceneSession &,
                       const kit::SceneConnectionOptions &) override
    {
        if (onConnect)
            onConnect();
    }
};

// A stub row for every module name; `built` lists the names in the order they were built and
// `searchSeen` what each build was handed as the search assembly.
struct StubTable {
    std::vector<ModuleRegistration> rows;
    QStringList built;
    std::map<QString, std::shared_ptr<IAssembly>> searchSeen;

    explicit StubTable(const QStringList &names)
    {
        for (const QString &name : names) {
            // The builder captures this, so copies of rows, such as the one given to a delegate,
            // still write into this very table. It has to stay at its address and outlive those
            // copies.
            rows.push_back({name, [this, name](const Module &module, ApplicationContainer &, const std::shared_ptr<IAssembly> &search) {
                                built << name;
                                searchSeen[name] = search;
                                return std::make_shared<StubAssembly>(module);
                            }});
        }
    }
};

// Adds the two process-wide objects a launch touches beyond AppTest's own: the analytics client,
// which could still be initialised from an earlier test, and the scene manifest.
class AppLaunch : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        analytics::ProductAnalyticsClient::instance().resetForTesting();
        kit::SceneManifest::shared().clear();
    }
    void TearDown() override
    {
        // The manifest's factory keeps the probe alive, and the probe's callback refers to locals
        // of a test body that has ended, so both go before the base tears the application down.
        kit::SceneManifest::shared().clear();
        AppTest::TearDown();
    }
};

TEST_F(AppLaunch, SetupOpensTheStoreAndRegistersEveryModuleBeforeTheSceneConnects)
{
    analytics::ScopedRecordingSink sink;
    auto probe = std::make_shared<ProbeSceneDelegate>();
    // The name has to equal the one configurationForConnecting returns, or the scene would not be
    // given the probe.
    kit::SceneManifest::shared().registerConfiguration(QStringLiteral("Default Configuration"), [probe] { return probe; });
    StubTable table(allModuleNames());
    std::shared_ptr<AppDelegate> delegate;

    QStringList createdAtConnect;
    std::size_t modulesAtConnect = 0;
    int categoriesAtConnect = 0;
    bool delegateSetAtConnect = false;
    // Starts at -1 so that a probe that never ran can't be taken for a cleared badge, which reads
    // 0.
    int badgeAtConnect = -1;
    probe->onConnect = [&] {
        createdAtConnect = root_.container->creationOrder();
        modulesAtConnect = root_.assemblyContainer()->modules().size();
        categoriesAtConnect = int(center_->notificationCategories().size());
        delegateSetAtConnect = center_->delegate() == delegate;
        badgeAtConnect = kit::Application::shared().applicationIconBadgeNumber();
    };

    // Going in with 7 and finding 0 at connect shows that the launch cleared the badge; starting
    // from 0 would show nothing.
    kit::Application::shared().setApplicationIconBadgeNumber(7);
    kit::Application::LaunchConfiguration launch;
    launch.arguments = {QStringLiteral("quillory")};
    launch.singleInstance = false;
    // The factory also fills the outer delegate, which the probe compares with the notification
    // centre's. The stub rows go in before the delegate is returned, hence before a launch
    // callback can register the modules.
    launch.delegateFactory = [&] {
        delegate = std::make_shared<AppDelegate>(root_);
        delegate->modules = table.rows;
        return delegate;
    };
    EXPECT_EQ(kit::Application::shared().launch(launch), kit::Application::LaunchResult::launched);

    EXPECT_FALSE(kit::Application::shared().launchResults().willFinishLaunching);
    EXPECT_TRUE(kit::Application::shared().launchResults().didFinishLaunching);
    EXPECT_EQ(badgeAtConnect, 0);
    EXPECT_TRUE(delegateSetAtConnect);
    EXPECT_EQ(categoriesAtConnect, 1);
    EXPECT_EQ(modulesAtConnect, 23u);
    // The store (with the notification service it needs) comes first, then the sinks.
    ASSERT_GE(createdAtConnect.size(), 4);
    // AppTest's factory for localStorage passes the notification service to the store's
    // constructor, so that service is created before the store itself.
    EXPECT_EQ(createdAtConnect.mid(0, 2), (QStringList{"localNotificationsService", "localStorage"}));
    EXPECT_LT(createdAtConnect.indexOf("amplitudeTrackingService"), createdAtConnect.indexOf("firebaseTrackingService"));
    EXPECT_LT(createdAtConnect.indexOf("firebaseTrackingService"), createdAtConnect.indexOf("assemblyContainer"));

    // Analytics: a session opened, and the cohort date written once for the installation.
    EXPECT_TRUE(analytics::ProductAnalyticsClient::instance().isInitialized());
    EXPECT_TRUE(analytics::ProductAnalyticsClient::instance().trackingSessionEvents());
    EXPECT_TRUE(foundation::UserDefaults::standard().string(QStringLiteral("cohort_date")).has_value());
    const auto identifies = [&] {
        int n = 0;
        for (const auto &r : sink->records(analytics::Client::product))
            n += r.kind == analytics::EventRecord::Kind::identify;
        return n;
    };
    const int afterFirst = identifies();
    EXPECT_EQ(afterFirst, 1);
    // A second run finds the cohort date already stored, so the count stays at 1. SetUp removed
    // that key, which lets the first run identify.
    delegate->configureAnalytics();
    EXPECT_EQ(identifies(), afterFirst);

    EXPECT_EQ(Environment::current, EnvironmentType::Production);
    EXPECT_EQ(delegate->window, nullptr);
}

TEST_F(AppLaunch, SceneConfigurationIsTheDefaultOneWithTheSessionsRole)
{
    AppDelegate delegate(root_);
    kit::SceneSession session;
    session.role = QStringLiteral("someRole");
    const auto configuration = delegate.configurationForConnecting(kit::Application::shared(), session, {});
    EXPECT_EQ(configuration.name, "Default Configuration");
    EXPECT_EQ(configuration.role, "someRole");
}

TEST(ModuleTable, ListsTheProgramsModulesInRegistrationOrder)
{
    QStringList names;
    for (const auto &row : AppDelegate::moduleTable())
        names << row.name;
    EXPECT_EQ(names, allModuleNames());
}

TEST_F(AppLaunch, RegistrationBuildsSearchFirstHandsItToHomeAndKeepsTheFirstOfTwoNames)
{
    StubTable table(allModuleNames());
    // A second "home" row later in the table is refused; a row with no build registers nothing.
    table.rows.push_back({QStringLiteral("home"), [&](const Module &m, ApplicationContainer &, const auto &) {
                              table.built << QStringLiteral("home again");
                              return std::make_shared<StubAssembly>(m);
                          }});
    table.rows.push_back({QStringLiteral("notYetLanded"), nullptr});

    AppDelegate delegate(root_);
    delegate.modules = table.rows;
    delegate.registerAssemblies();

    ASSERT_FALSE(table.built.isEmpty());
    EXPECT_EQ(table.built.front(), "search");
    // With search and the extra home taken out, what is left must follow the table's order
    // exactly.
    QStringList rest = table.built.mid(1);
    rest.removeAll(QStringLiteral("home again"));
    QStringList withoutSearch = allModuleNames();
    withoutSearch.removeAll(QStringLiteral("search"));
    EXPECT_EQ(rest, withoutSearch);

    const auto registry = std::static_pointer_cast<AssemblyContainer>(root_.assemblyContainer());
    // The table has 25 rows: 23 names, the second home and the row with no builder. The last two
    // add nothing, which leaves 23.
    ASSERT_EQ(registry->assemblies.size(), 23u);
    const auto search = registry->assemblies.at(Module(QStringLiteral("search")));
    // Compares the pointers: home must receive the registered search assembly itself, not another
    // one built for it.
    EXPECT_EQ(table.searchSeen.at(QStringLiteral("home")), search);
    for (const auto &[module, assembly] : registry->assemblies) {
        // A module's only deeplink here is its own name. The registry's key and the assembly's
        // module are checked separately, as each carries its own list.
        EXPECT_EQ(module.deeplinks, QStringList{module.name});
        EXPECT_TRUE(module.restrictedDeeplinks.isEmpty());
        EXPECT_EQ(assembly->module().deeplinks, QStringList{module.name});
    }
    // The first "home" is the one in force.
    EXPECT_NE(std::dynamic_pointer_cast<StubAssembly>(registry->assemblies.at(Module(QStringLiteral("home")))), nullptr);
    // The refusal comes after the build: the second builder did run once, but its assembly was not
    // registered.
    EXPECT_EQ(table.built.count(QStringLiteral("home again")), 1);
}

// Records the order of registration; refuses a name it already holds, as the registry does.
class RecordingRegistry final : public IAssemblyContainer {
public:
    void registerAssembly(std::shared_ptr<IAssembly> assembly) override
    {
        // Noted before the call is passed on, so that a refused registration is recorded too, and
        // before the move empties the pointer.
        attempts << assembly->module().name;
        inner.registerAssembly(std::move(assembly));
    }
    std::shared_ptr<kit::ViewController> assemble(const Module &module, const std::shared_ptr<ModuleInput> &input,
                                                  ModulePresentationStyle style) override
    {
        return inner.assemble(module, input, style);
    }
    std::shared_ptr<INavigationHandler> navigationHandler(const Module &module) override { return inner.navigationHandler(module); }
    std::vector<Module> modules() const override { return inner.modules(); }

    QStringList attempts;
    AssemblyContainer inner;
};

TEST(RegisterInOrder, GoesOnPastARefusal)
{
    RecordingRegistry registry;
    const auto first = std::make_shared<StubAssembly>(Module::registered("b"));
    // Names b, b, a make three attempts and two entries: the second b is turned down, a still gets
    // its turn, and b stays with the first assembly.
    AppDelegate::registerInOrder(registry, {first, std::make_shared<StubAssembly>(Module::registered("b")),
                                            std::make_shared<StubAssembly>(Module::registered("a"))});
    EXPECT_EQ(registry.attempts, (QStringList{"b", "b", "a"}));
    EXPECT_EQ(registry.inner.assemblies.size(), 2u);
    EXPECT_EQ(registry.inner.assemblies.at(Module("b")), first);
}

}  // namespace
}  // namespace apptests
