/*
 * Runs the whole program through its appearance settings and checks that each choice takes effect
 * at once, is stored, and survives closing the window. The helpers click their way from Home to
 * the appearance screen and back, and read the outcome from the stored defaults, the window's
 * style override and the kind of cell Home uses. The single scenario is one long chain: every
 * stage starts from the settings the previous one left.
 */
#include "ProgramTest.h"

#include "modules/home/home/HomeViewController.h"
#include "modules/home/homeViewSelection/HomeViewSelectionViewController.h"
#include "modules/settings/appearance/AppearanceViewController.h"
#include "modules/settings/settings/SettingsViewController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/controls/Switch.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/cells/settings/ThemeItemView.h"

namespace programtests {
namespace {

// The helpers look screens and cells up anew on each call, because clicks and a reconnected scene
// can replace them.
class AppearanceScenario : public ProgramTest {
protected:
    // Home's settings button, then the theme row of the settings.
    std::shared_ptr<AppearanceViewController> openAppearance()
    {
        click(home()->settingsButton);
        const auto settings = find<SettingsViewController>();
        // EXPECT with an early return, as ASSERT cannot be used in a function that returns a
        // value. Callers have to check for null.
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return nullptr;
        clickRow(*settings->tableView, 0, 0);
        // Lets the transition to the appearance screen finish before it is looked up.
        advance(0.5);
        return find<AppearanceViewController>();
    }
    static SwitchSettingsCell *systemSwitch(AppearanceViewController &screen)
    {
        // Null if the row shows another kind of cell.
        return dynamic_cast<SwitchSettingsCell *>(screen.tableView->cellForRow({1, 0}));
    }
    static std::vector<ThemeItemView *> tiles(AppearanceViewController &screen)
    {
        std::vector<ThemeItemView *> out;
        if (auto *cell = dynamic_cast<ThemeCell *>(screen.tableView->cellForRow({0, 0})))
            for (auto *tile : cell->findChildren<ThemeItemView *>())
                out.push_back(tile);
        return out;
    }
    // Empty when the key is absent, which is how following the system's theme is stored.
    static std::optional<QString> storedTheme()
    {
        return foundation::UserDefaults::standard().string(QStringLiteral("userInterfaceStyle"));
    }
    // Which kind of cell Home shows its Today entry in.
    bool homeShowsGrid() const
    {
        auto *cell = home()->collectionView->cellForItem(kit::IndexPath::forItem(0, 0));
        // A missing or unknown cell fails the test here; otherwise it would pass for the row
        // layout, since the result is then false.
        EXPECT_TRUE(dynamic_cast<HomeGridCell *>(cell) || dynamic_cast<HomeRowCell *>(cell));
        return dynamic_cast<HomeGridCell *>(cell) != nullptr;
    }
    // Leaves the settings with the close button of the sheet.
    void closeSettings()
    {
        const auto settings = find<SettingsViewController>();
        ASSERT_NE(settings, nullptr);
        // The appearance screen, if still open, is left first, so that the sheet is closed from
        // the settings screen itself.
        if (const auto appearance = find<AppearanceViewController>()) {
            click(appearance->navigationBarView->leftButton);
            advance(0.5);
        }
        closeSheet(settings);
        advance(0.5);
        EXPECT_EQ(split()->presentedViewController(), nullptr);
    }
};

TEST_F(AppearanceScenario, TheThemeAndHomesLayoutAreStoredFollowedByTheWindowAndKeptForTheNextWindow)
{
    addList(QStringLiteral("Errands"));
    launch();
    // The starting point for the later comparisons: no theme forced on the window, and Home in
    // rows.
    ASSERT_EQ(window()->overrideUserInterfaceStyle(), kit::UserInterfaceStyle::unspecified);
    ASSERT_FALSE(homeShowsGrid());

    auto appearance = openAppearance();
    ASSERT_NE(appearance, nullptr);
    ASSERT_TRUE(systemSwitch(*appearance)->switcher->isOn());
    // Off the system's theme: light first, then the dark tile.
    click(systemSwitch(*appearance)->switcher);
    EXPECT_EQ(storedTheme(), QStringLiteral("systemLight"));
    EXPECT_EQ(window()->overrideUserInterfaceStyle(), kit::UserInterfaceStyle::light);
    // The tiles are taken by position, light at 0 and dark at 1, so the count is checked before
    // indexing.
    ASSERT_EQ(tiles(*appearance).size(), 2u);
    click(tiles(*appearance)[1]->coverButton);
    EXPECT_EQ(storedTheme(), QStringLiteral("systemDark"));
    EXPECT_EQ(window()->overrideUserInterfaceStyle(), kit::UserInterfaceStyle::dark);
    // The colour is resolved through Home's own view, which shows that the window's style reaches
    // the screens below it.
    const kit::Color text = *kit::Color::named(QStringLiteral("textColor"));
    EXPECT_EQ(home()->view()->resolvedColor(text), text.darkValue()) << "the screens under the sheet follow";

    // Home's layout: the grid, from the layout row's panel.
    clickRow(*appearance->tableView, 2, 0);
    advance(0.5);
    const auto panel = find<HomeViewSelectionViewController>();
    ASSERT_NE(panel, nullptr);
    // Row 1 is the grid and row 0 the plain rows, as the return trip at the end uses.
    clickRow(*panel->tableView, 0, 1);
    advance(0.5);
    EXPECT_EQ(find<HomeViewSelectionViewController>(), nullptr);
    EXPECT_EQ(foundation::UserDefaults::standard().string(QStringLiteral("homeViewType")), QStringLiteral("grid"));
    EXPECT_TRUE(homeShowsGrid()) << "Home switches at once";
    closeSettings();
    EXPECT_EQ(homeTitles(1), (QStringList{"Errands", "+"}));

    // The window is closed and opened again: dark, and Home in the grid.
    const std::weak_ptr<kit::Window> firstWindow = window();
    const std::weak_ptr<HomeViewController> firstHome = home();
    const std::weak_ptr<kit::ViewController> firstToday = detail();
    reconnectScene();
    ASSERT_NE(window(), nullptr);
    ASSERT_NE(window(), firstWindow.lock()) << "a new window";
    EXPECT_TRUE(firstWindow.expired());
    EXPECT_TRUE(firstHome.expired()) << "the closed window's screens go with it";
    EXPECT_TRUE(firstToday.expired());
    EXPECT_EQ(window()->overrideUserInterfaceStyle(), kit::UserInterfaceStyle::dark);
    EXPECT_TRUE(homeShowsGrid());
    EXPECT_EQ(homeTitles(1), (QStringList{"Errands", "+"}));

    // Back to the system's theme from the new window: the key goes and the window follows.
    appearance = openAppearance();
    ASSERT_NE(appearance, nullptr);
    // The switch is off in the new window because the dark theme was read back from the defaults.
    ASSERT_FALSE(systemSwitch(*appearance)->switcher->isOn());
    click(systemSwitch(*appearance)->switcher);
    EXPECT_FALSE(storedTheme());
    EXPECT_EQ(window()->overrideUserInterfaceStyle(), kit::UserInterfaceStyle::unspecified);
    // And back to rows.
    clickRow(*appearance->tableView, 2, 0);
    advance(0.5);
    ASSERT_NE(find<HomeViewSelectionViewController>(), nullptr);
    clickRow(*find<HomeViewSelectionViewController>()->tableView, 0, 0);
    advance(0.5);
    closeSettings();
    // Going back to rows stores "row", unlike the theme, whose key is removed on return to the
    // system's setting.
    EXPECT_EQ(foundation::UserDefaults::standard().string(QStringLiteral("homeViewType")), QStringLiteral("row"));
    EXPECT_FALSE(homeShowsGrid());
}

}  // namespace
}  // namespace programtests
