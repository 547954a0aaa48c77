/*
 * Sets up a shown window with a home controller, a transition handler and the settings assemblies,
 * so that tests can open a screen and click it as a user would. SetUp replaces process-wide hooks
 * with lambdas that read or fill the fixture's fields, and TearDown puts neutral ones back. A test
 * sets fields such as schemes or mailResult, opens a screen through the handler, calls settle,
 * finds the screen with visible, and then reads what was recorded. Fixtures for single screens
 * derive from this one and register further assemblies after its SetUp.
 */
#pragma once

#include "../../../shell/core/TrackingTestSupport.h"

#include "modules/home/homeViewSelection/HomeViewSelectionAssembly.h"
#include "modules/settings/acknowledgments/AcknowledgmentsAssembly.h"
#include "modules/settings/appearance/AppearanceAssembly.h"
#include "modules/settings/appearance/AppearanceViewControllerDelegate.h"
#include "modules/settings/settings/AppVersion.h"
#include "modules/settings/settings/SettingsAssembly.h"
#include "modules/settings/settings/SettingsModuleInput.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "modules/settings/settings/SupportLinks.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"
#include "platform/mail/MailComposer.h"
#include "platform/mail/MailtoComposer.h"
#include "platform/mail/URLSchemeHandlers.h"
#include "shell/core/AssemblyContainer.h"
#include "shell/core/CompositionRoot.h"
#include "shell/core/TransitionHandler.h"
#include "ui/accessibility/Swizzler.h"
#include "ui/navigation/KitViewHierarchy.h"
#include "support/ShownWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <memory>

namespace settingstest {

// The home screen as the settings see it: the screen they open over and the delegate they report to.
class HomeStandIn : public kit::ViewController, public AppearanceViewControllerDelegate {
public:
    // Counts the calls, so a test can tell one report from several.
    void appearanceDidChange() override { ++appearanceChanges; }
    int appearanceChanges = 0;
};

// A composer that says how the user left it as soon as it is shown.
class FakeComposer : public mail::MailComposer {
public:
    bool canSend = true;
    // Left empty, the composer stays open after present and its delegate hears nothing.
    std::optional<int> result;
    std::optional<QString> error;
    int presented = 0;
    int dismissed = 0;

    bool canSendMail() const override { return canSend; }
    bool reportsResult() const override { return true; }
    void present() override
    {
        ++presented;
        // The delegate is called from inside present, so it must be set before the composer is
        // shown.
        if (result)
            if (auto d = mailComposeDelegate())
                d->mailComposeController(*this, *result, error);
    }
    // Only counted: a test compares this with presented to see whether the screen closed the
    // composer again.
    void dismiss() override { ++dismissed; }
};

// The program's window with a home screen, the settings modules registered with the real
// transition handler, and every way out of the program (URLs, mail, analytics) recorded.
class SettingsScreenTest : public TrackingTest {
protected:
    void SetUp() override
    {
        TrackingTest::SetUp();
        Swizzler::shared().performSwizzlingsIfNeeded();
        // The lambda reads the field at each call, so a test can change desktop while it runs.
        kit::SystemAppearance::shared().setStyleProvider([this] { return desktop; });
        kit::Application::shared().reset();
        auto &defaults = foundation::UserDefaults::standard();
        // User defaults outlive a single test, so the stored theme and home view are cleared here
        // and again in TearDown.
        defaults.removeObject(QStringLiteral("userInterfaceStyle"));
        defaults.removeObject(QStringLiteral("homeViewType"));
        kit::Application::shared().setURLOpener([this](const QUrl &url) {
            // Each URL is kept in its encoded form and reported as opened, but nothing leaves the
            // program.
            opened << url.toEncoded();
            return true;
        });
        // A scheme counts as handled only if the test has put it in schemes, which starts empty.
        mail::URLSchemeHandlers::shared().setQuery([this](const QString &scheme) { return schemes.contains(scheme); });
        mail::MailComposer::setFactory([this]() -> std::shared_ptr<mail::MailComposer> {
            // With fakeMail off, the code under test gets the mailto composer, whose way out can
            // be followed through schemes and opened.
            if (!fakeMail)
                return std::make_shared<mail::MailtoComposer>();
            auto composer = std::make_shared<FakeComposer>();
            // The answers are copied when a composer is made. A test has to set mailAccount,
            // mailResult and mailError before the screen asks for one, because later changes reach
            // only the next composer.
            composer->canSend = mailAccount;
            composer->result = mailResult;
            composer->error = mailError;
            // Kept here as well, so the counts can still be read after the screen has let its
            // composer go.
            composers.push_back(composer);
            return composer;
        });
        AppVersion::setCurrentForTesting(AppVersion{QStringLiteral("2.4.1"), QStringLiteral("57")});
        SupportLinks::setCurrentForTesting(links);
        foundation::setPrintSink([this](const QString &line) { console << line; });

        scene = std::make_shared<kit::WindowScene>(kit::SceneSession{});
        // The scene is made known to the application before the window is shown in it.
        kit::Application::shared().addConnectedScene(scene);
        home = std::make_shared<HomeStandIn>();
        homeNavigation = std::make_shared<kit::NavigationController>(home);
        homeNavigation->setNavigationBarHidden(true);
        window.show(homeNavigation, QSize(900, 700), scene);
        // A failure here ends this SetUp early, before the handler and the assemblies exist.
        ASSERT_TRUE(window.waitUntilActive());

        handler = std::make_shared<TransitionHandler>(registry, std::make_shared<KitViewHierarchy>());
        // The assemblies come after the handler because some of them take it. The registry was
        // already handed to the handler, which shares it and so can find modules registered later,
        // including those of derived fixtures.
        registry->registerAssembly(std::make_shared<SettingsAssembly>(root.settingsTrackingService(), handler, root.userService()));
        registry->registerAssembly(std::make_shared<AppearanceAssembly>(root.appearanceTrackingService(), handler, root.userService()));
        registry->registerAssembly(std::make_shared<AcknowledgmentsAssembly>(root.acknowledgmentsTrackingService(), root.userService()));
        registry->registerAssembly(std::make_shared<HomeViewSelectionAssembly>(root.homeViewSelectionTrackingService(), root.userService()));
    }
    void TearDown() override
    {
        // The window goes first, then the scene, and the event loop runs once more while the
        // registry and the hooks are still in place for anything the closing screens posted.
        window.close();
        scene.reset();
        QCoreApplication::processEvents();
        kit::Application::shared().reset();
        // The fixture lets go of the registry it made, and with it the assemblies and their handler.
        handler.reset();
        registry.reset();
        // These hooks hold a pointer to this fixture, so they must be replaced before it is
        // destroyed.
        mail::MailComposer::setFactory(nullptr);
        mail::URLSchemeHandlers::shared().setQuery(nullptr);
        AppVersion::setCurrentForTesting(std::nullopt);
        SupportLinks::setCurrentForTesting(std::nullopt);
        foundation::setPrintSink(nullptr);
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        foundation::UserDefaults::standard().removeObject(QStringLiteral("userInterfaceStyle"));
        foundation::UserDefaults::standard().removeObject(QStringLiteral("homeViewType"));
        TrackingTest::TearDown();
    }

    // Nothing is moving any more.
    void settle() { window.settle(); }

    // The usage events sent, without the screen views.
    QStringList events()
    {
        QStringList out;
        // Lines with "screen_view" or "_Screen_Shown" anywhere in them are left out, and the
        // others keep their order.
        for (const QString &line : sent())
            if (!line.contains(QStringLiteral("screen_view")) && !line.contains(QStringLiteral("_Screen_Shown")))
                out << line;
        return out;
    }

    // Home presents the settings as it does, with itself as the theme screen's delegate.
    template <typename Controller>
    std::shared_ptr<Controller> openSettings()
    {
        // Home goes in as the module's input, so theme changes made in the settings show up in
        // home->appearanceChanges.
        handler->present(Module(QStringLiteral("settings")), std::make_shared<SettingsModuleInput>(home), true);
        settle();
        return visible<Controller>();
    }
    // The controller on top of everything, as a T.
    template <typename T>
    std::shared_ptr<T> visible() const
    {
        // Gives null if the top controller is of another class, so a test should check the result
        // before using it.
        return std::dynamic_pointer_cast<T>(kit::Application::topViewController(window->rootViewController()));
    }

    // A click in the middle of the row's cell, as the user makes it.
    static void clickRow(kit::TableView &table, int section, int row)
    {
        const kit::IndexPath path{section, row};
        // The row may lie outside the visible part, so it is scrolled into sight before its cell
        // is asked for.
        table.scrollToRow(path, kit::TableView::ScrollPosition::none, false);
        kit::TableViewCell *cell = table.cellForRow(path);
        // This ends clickRow alone: the test is marked as failed, but its body runs on after the
        // call.
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    }
    static void click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // The control named by its accessibility identifier inside `root`.
    template <typename T = QWidget>
    static T *find(QWidget *root, const QString &identifier)
    {
        // The identifier is matched against the Qt object name, at any depth below root. The
        // result is null when no child has both the name and the type.
        return root->findChild<T *>(identifier);
    }

    // Grabs the whole window in one appearance into the test output folder.
    void saveWindow(const QString &name, kit::UserInterfaceStyle style)
    {
        // The change goes to the screens already open and is not undone afterwards, so the window
        // stays in the style last saved.
        StoredInterfaceStyle::applyToOpenScreens(style == kit::UserInterfaceStyle::dark ? ThemeAppearance::systemDark
                                                                                        : ThemeAppearance::systemLight);
        settle();
        QCoreApplication::processEvents();
        const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT) + QStringLiteral("/screens");
        QDir().mkpath(folder);
        // For example, "sort" in the dark style gives screens/sort-dark.png under the test output
        // folder. An older picture of that name is overwritten.
        const QString file = folder + QLatin1Char('/') + name +
                             (style == kit::UserInterfaceStyle::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    }

    // Declared before root, so virtual time is in force when the services are built and ends only
    // after they are destroyed.
    dispatch::ScopedVirtualClock clock;
    kit::UserInterfaceStyle desktop = kit::UserInterfaceStyle::light;
    CompositionRoot root;
    // Made with the fixture and not in SetUp, so it is there for every registration. TearDown
    // empties it.
    std::shared_ptr<AssemblyContainer> registry = std::make_shared<AssemblyContainer>();
    std::shared_ptr<TransitionHandler> handler;
    std::shared_ptr<kit::WindowScene> scene;
    testsupport::ShownWindow window;
    std::shared_ptr<HomeStandIn> home;
    std::shared_ptr<kit::NavigationController> homeNavigation;

    QList<QByteArray> opened;
    QStringList schemes;
    QStringList console;
    bool fakeMail = true;
    bool mailAccount = true;
    // An empty value means the user has not left the composer yet.
    std::optional<int> mailResult;
    std::optional<QString> mailError;
    std::vector<std::shared_ptr<FakeComposer>> composers;
    SupportLinks links{QStringLiteral("help@quillory.example"), QStringLiteral("https://quillory.example/contact"),
                       QStringLiteral("https://quillory.example/review?action=write-review"),
                       QStringLiteral("https://quillory.example/get"), QStringLiteral("https://quillory.example"),
                       QStringLiteral("https://quillory.example/survey")};
};

}  // namespace settingstest
