/*
 * Checks how a colour is found by name and which of its two values a view ends up with.
 * Color::named looks a name up in the shared ColorAssets table, and resolved() picks the light or
 * dark value for a style. For a view, that style comes from the nearest override, then its window,
 * the application's theme and at last the desktop. The table is shared by the whole process, so
 * the fixtures load a test table first and put the default one back afterwards. The last test
 * reads the desktop's colour scheme values.
 */
#include "tests/platform/kit/KitTestSupport.h"

#include "platform/foundation/Console.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/views/ColorAssets.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/application/Screen.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

class ColorAssetsTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The sink is in place just while the table loads, so printed holds what the loading had
        // to say and nothing from the lookups in the tests.
        foundation::setPrintSink([this](const QString &line) { printed << line; });
        ASSERT_TRUE(ColorAssets::shared().loadTable(QStringLiteral(QUILLORY_TEST_DATA "/kit-colors.json")));
        foundation::setPrintSink(nullptr);
    }
    void TearDown() override
    {
        // The table outlives the test, and the ColorValues test reads the default one.
        ColorAssets::shared().loadTable(ColorAssets::defaultTablePath());
        KitTest::TearDown();
    }
    QStringList printed;
};

TEST_F(ColorAssetsTest, NamedColoursHaveALightAndADarkValue)
{
    const auto text = Color::named(QStringLiteral("textColor"));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->resolved(UserInterfaceStyle::light), QColor(0x1c, 0x1c, 0x1e));
    EXPECT_EQ(text->resolved(UserInterfaceStyle::dark), QColor(0xf2, 0xf2, 0xf7));
    // With no style given, the light value is the fallback.
    EXPECT_EQ(text->resolved(UserInterfaceStyle::unspecified), text->resolved(UserInterfaceStyle::light));
    EXPECT_EQ(text->assetName(), QStringLiteral("textColor"));
    // Two separate lookups of one name compare equal, so colours can be compared without resolving
    // them first.
    EXPECT_EQ(*text, *Color::named(QStringLiteral("textColor")));
    EXPECT_NE(*text, *Color::named(QStringLiteral("windowColor")));

    const auto pack = Color::named(QStringLiteral("p0color0"));
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->resolved(UserInterfaceStyle::light).alpha(), 0x80);
}

TEST_F(ColorAssetsTest, MissingAndMalformedNamesGiveNoColour)
{
    EXPECT_FALSE(Color::named(QStringLiteral("noSuchColour")).has_value());
    EXPECT_FALSE(Color::named(QStringLiteral("textcolor")).has_value());  // names are exact
    EXPECT_FALSE(Color::named(QStringLiteral("brokenShort")).has_value());
    EXPECT_FALSE(Color::named(QStringLiteral("brokenMissingDark")).has_value());
    // The sink was already off during the lookups above, so these two lines come from loading the
    // table. The names listed below leave out both broken entries.
    EXPECT_EQ(printed.size(), 2);
    EXPECT_EQ(ColorAssets::shared().names(),
              (QStringList{"p0color0", "textColor", "windowColor"}));
    // A load that fails does not keep the old table: a name that resolved a moment ago is gone
    // afterwards.
    EXPECT_FALSE(ColorAssets::shared().loadTable(QStringLiteral(QUILLORY_TEST_DATA "/no-such-table.json")));
    EXPECT_FALSE(Color::named(QStringLiteral("textColor")).has_value());
}

// A plain TEST and not one on the fixture, because it needs the app's own colour table in place of
// the test one.
TEST(ColorValues, AlphaVariantsAndSystemColours)
{
    const Color half = Color::systemRed().withAlphaComponent(0.5);
    EXPECT_NEAR(half.resolved(UserInterfaceStyle::light).alphaF(), 0.5, 0.01);
    EXPECT_NEAR(half.resolved(UserInterfaceStyle::dark).alphaF(), 0.5, 0.01);
    // QColor::rgb() leaves the alpha out, so this compares just the red, green and blue, which
    // halving the alpha must not touch.
    EXPECT_EQ(half.resolved(UserInterfaceStyle::light).rgb(), Color::systemRed().resolved(UserInterfaceStyle::light).rgb());
    // System colours come from the app's colour table when it names them.
    EXPECT_EQ(Color::systemRed().resolved(UserInterfaceStyle::light), Color::named(QStringLiteral("systemRed"))->resolved(UserInterfaceStyle::light));
    EXPECT_NE(Color::label().resolved(UserInterfaceStyle::light), Color::label().resolved(UserInterfaceStyle::dark));
    EXPECT_NE(Color::systemBackground().resolved(UserInterfaceStyle::light),
              Color::systemBackground().resolved(UserInterfaceStyle::dark));
    EXPECT_EQ(Color::clear().resolved(UserInterfaceStyle::light).alpha(), 0);
    // Red stays at 255 although the alpha is 0.3, since the alpha is kept apart and not multiplied
    // into the colour.
    EXPECT_EQ(Color::white(1, 0.3).resolved(UserInterfaceStyle::dark).red(), 255);
}

// A view that counts how often it hears of a trait change.
class TraitView : public View {
public:
    using View::View;
    // Holds the style that was in force before each change, not the new one. Its length is the
    // number of notices the view has had.
    QList<UserInterfaceStyle> previous;

protected:
    void traitCollectionDidChange(const TraitCollection &p) override { previous << p.userInterfaceStyle; }
};

class TraitResolution : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Loaded for textColor, whose light and dark values differ, so a view resolving with the
        // wrong style is caught.
        ColorAssets::shared().loadTable(QStringLiteral(QUILLORY_TEST_DATA "/kit-colors.json"));
    }
    void TearDown() override
    {
        ColorAssets::shared().loadTable(ColorAssets::defaultTablePath());
        KitTest::TearDown();
    }
};

TEST_F(TraitResolution, ColoursResolvePerWindowAfterOverrideTheme)
{
    Application &app = Application::shared();
    auto scene = std::make_shared<WindowScene>(SceneSession{});
    app.addConnectedScene(scene);
    auto first = std::make_shared<Window>(scene);
    auto second = std::make_shared<Window>(scene);
    auto *a = new TraitView;
    auto *b = new TraitView;
    first->addSubview(a);
    second->addSubview(b);
    const Color text = *Color::named(QStringLiteral("textColor"));
    // No theme has been overridden yet, so the view resolves to the light value.
    EXPECT_EQ(a->resolvedColor(text), text.lightValue());

    app.overrideTheme(UserInterfaceStyle::dark);
    EXPECT_EQ(a->resolvedColor(text), text.darkValue());
    EXPECT_EQ(b->resolvedColor(text), text.darkValue());
    // One notice, and it carries the style the view is leaving.
    EXPECT_EQ(a->previous, QList<UserInterfaceStyle>{UserInterfaceStyle::light});

    // One window set apart; a view override beats its window.
    second->setOverrideUserInterfaceStyle(UserInterfaceStyle::light);
    EXPECT_EQ(b->resolvedColor(text), text.lightValue());
    EXPECT_EQ(a->resolvedColor(text), text.darkValue());
    a->setOverrideUserInterfaceStyle(UserInterfaceStyle::light);
    EXPECT_EQ(a->resolvedColor(text), text.lightValue());
    // The two notices are the dark theme and the view's own override. The change made to the
    // second window did not reach this view.
    EXPECT_EQ(a->previous.size(), 2);
}

TEST_F(TraitResolution, UnspecifiedFollowsTheDesktopAndHearsItsChanges)
{
    // This window has no scene and no override, so its style comes from the desktop's provider.
    auto window = std::make_shared<Window>();
    auto *v = new TraitView;
    window->addSubview(v);
    window->makeKeyAndVisible();
    EXPECT_EQ(v->traitCollection().userInterfaceStyle, UserInterfaceStyle::light);

    SystemAppearance::shared().setStyleProvider([] { return UserInterfaceStyle::dark; });
    // The provider is just a function to ask, so the window is told to look again; the view then
    // hears of the change from light to dark.
    window->updateTraitsInSubtree();
    EXPECT_EQ(v->traitCollection().userInterfaceStyle, UserInterfaceStyle::dark);
    EXPECT_EQ(v->previous, QList<UserInterfaceStyle>{UserInterfaceStyle::light});

    window->setOverrideUserInterfaceStyle(UserInterfaceStyle::dark);  // same style: no news
    EXPECT_EQ(v->previous.size(), 1);
}

TEST_F(TraitResolution, ViewControllersHearTraitChangesOfTheirView)
{
    auto log = std::make_shared<QStringList>();
    auto window = std::make_shared<Window>();
    auto vc = std::make_shared<kittest::RecordingViewController>(QStringLiteral("vc"), log);
    window->setRootViewController(vc);
    window->makeKeyAndVisible();
    window->setOverrideUserInterfaceStyle(UserInterfaceStyle::dark);
    // One override on the window reaches the controller of its root view exactly once.
    EXPECT_EQ(vc->traitChanges, 1);
    EXPECT_EQ(vc->traitCollection().userInterfaceStyle, UserInterfaceStyle::dark);

    // A controller's own override applies to its view, even one loaded later.
    auto later = std::make_shared<kittest::RecordingViewController>(QStringLiteral("later"), log);
    // Set before the controller's view exists, so the override has to be remembered and applied
    // when view() loads it.
    later->setOverrideUserInterfaceStyle(UserInterfaceStyle::light);
    EXPECT_EQ(later->traitCollection().userInterfaceStyle, UserInterfaceStyle::light);
    window->rootViewController()->view()->addSubview(later->view());
    // The window around it is dark, so a light result can only come from the controller's own
    // override.
    EXPECT_EQ(later->view()->traitCollection().userInterfaceStyle, UserInterfaceStyle::light);
}

TEST_F(TraitResolution, IdiomComesFromTheProviderAndIsTabletByDefault)
{
    // The view stands in no window, so its idiom can come only from the device.
    View v;
    EXPECT_EQ(v.traitCollection().userInterfaceIdiom, UserInterfaceIdiom::pad);
    {
        // The phone idiom lasts as long as this object. The view was made before it and still
        // reports phone, so the idiom is looked up when asked for and not stored at creation.
        ScopedIdiom phone(UserInterfaceIdiom::phone);
        EXPECT_EQ(Device::current().userInterfaceIdiom(), UserInterfaceIdiom::phone);
        EXPECT_EQ(v.traitCollection().userInterfaceIdiom, UserInterfaceIdiom::phone);
    }
    EXPECT_EQ(Device::current().userInterfaceIdiom(), UserInterfaceIdiom::pad);

    ScopedScreenMetrics metrics({2.0, QRectF(0, 0, 1440, 900)});
    EXPECT_EQ(Screen::main().scale(), 2.0);
    EXPECT_EQ(Screen::main().bounds().width(), 1440);
}

}  // namespace

namespace {

TEST(DesktopAppearance, PortalColourSchemeValues)
{
    using kit::SystemAppearance;
    using kit::UserInterfaceStyle;
    // Of these values just the number 1 means dark. The text "1" and an empty variant both fall
    // back to light, so an answer of an unexpected kind does not turn the program dark.
    EXPECT_EQ(SystemAppearance::styleFromPortalValue(QVariant(1u)), UserInterfaceStyle::dark);
    EXPECT_EQ(SystemAppearance::styleFromPortalValue(QVariant(0u)), UserInterfaceStyle::light);  // no preference
    EXPECT_EQ(SystemAppearance::styleFromPortalValue(QVariant(2u)), UserInterfaceStyle::light);
    EXPECT_EQ(SystemAppearance::styleFromPortalValue(QVariant()), UserInterfaceStyle::light);
    EXPECT_EQ(SystemAppearance::styleFromPortalValue(QVariant(QStringLiteral("1"))), UserInterfaceStyle::light);
    // The older Read method wraps the value twice.
    const QVariant twice = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(1u)))));
    // Both wrappers have to be opened to reach the 1 inside; stopping after one would leave a
    // variant that is not a number, and the style would come out light.
    EXPECT_EQ(SystemAppearance::styleFromPortalValue(twice), UserInterfaceStyle::dark);
}

}  // namespace
