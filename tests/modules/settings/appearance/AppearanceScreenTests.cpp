/*
 * Checks the theme screen, which is reached through the settings, and the home layout panel opened
 * from it. Most tests put a value under userInterfaceStyle, call open(), click the switch or a
 * tile, and then compare the stored key, the style of the program's windows, the events and the
 * cells. The stored value has to be in place before open(), because the screen is expected to show
 * it from the start. open() empties the sink at its end, so events() afterwards covers only what
 * the test does itself.
 */
#include "../support/SettingsScreenTest.h"

#include "modules/home/homeViewSelection/HomeViewSelectionViewController.h"
#include "modules/settings/appearance/AppearanceViewController.h"
#include "modules/settings/settings/SettingsViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/controls/Switch.h"
#include "ui/cells/editor/CustomRepeatCell.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/cells/settings/ThemeItemView.h"
#include "ui/panel/PanelTransition.h"

using settingstest::SettingsScreenTest;

namespace {

class AppearanceScreen : public SettingsScreenTest {
protected:
    // Settings, then its theme row, as the user gets there.
    std::shared_ptr<AppearanceViewController> open()
    {
        auto settings = openSettings<SettingsViewController>();
        clickRow(*settings->tableView, 0, 0);
        settle();
        auto theme = visible<AppearanceViewController>();
        // Emptied last, so that the events of opening both screens do not count in the tests.
        sink->clear();
        return theme;
    }
    // Gives null when the row has no cell or a cell of another type. The tests use the result
    // directly, so row {0, 0} has to be built by then.
    static ThemeCell *themeCell(AppearanceViewController &screen) { return dynamic_cast<ThemeCell *>(screen.tableView->cellForRow({0, 0})); }
    static SwitchSettingsCell *switchCell(AppearanceViewController &screen)
    {
        return dynamic_cast<SwitchSettingsCell *>(screen.tableView->cellForRow({1, 0}));
    }
    // The tests rely on the order of the result: index 0 is the light tile and index 1 the dark
    // one.
    static std::vector<ThemeItemView *> tiles(AppearanceViewController &screen)
    {
        std::vector<ThemeItemView *> out;
        for (auto *tile : themeCell(screen)->findChildren<ThemeItemView *>())
            out.push_back(tile);
        return out;
    }
    static std::optional<QString> stored()
    {
        return foundation::UserDefaults::standard().string(QStringLiteral("userInterfaceStyle"));
    }
    void store(const QString &value) { foundation::UserDefaults::standard().set(QStringLiteral("userInterfaceStyle"), value); }
    // Every window of the program, as the theme reaches it.
    std::vector<kit::UserInterfaceStyle> windowStyles() const
    {
        // One entry a window, in the order of windows(), so the expected lists must have as many
        // entries as the test has windows.
        std::vector<kit::UserInterfaceStyle> out;
        for (const auto &w : kit::Application::shared().windows())
            out.push_back(w->overrideUserInterfaceStyle());
        return out;
    }
};

TEST_F(AppearanceScreen, StoredValueDecidesSwitchAndTiles)
{
    // An empty value stands for a key that is not there, which is a different case from a stored
    // "unspecified".
    struct Case {
        std::optional<QString> value;
        bool automatic;
        bool lightSelected;
        bool darkSelected;
    };
    // Only the two known words turn the automatic mode off. A missing key, "unspecified" and an
    // unknown word such as "sepia" all leave the switch on and neither tile selected.
    const Case cases[] = {{std::nullopt, true, false, false},
                          {QStringLiteral("unspecified"), true, false, false},
                          {QStringLiteral("sepia"), true, false, false},
                          {QStringLiteral("systemLight"), false, true, false},
                          {QStringLiteral("systemDark"), false, false, true}};
    for (const Case &c : cases) {
        // The rounds share one set of defaults, so the case without a value has to remove the key
        // to be free of anything stored earlier.
        if (c.value)
            store(*c.value);
        else
            foundation::UserDefaults::standard().removeObject(QStringLiteral("userInterfaceStyle"));
        auto screen = open();
        ASSERT_TRUE(screen);
        const std::string label = c.value.value_or(QStringLiteral("none")).toStdString();
        EXPECT_EQ(switchCell(*screen)->switcher->isOn(), c.automatic) << label;
        EXPECT_EQ(themeCell(*screen)->isUserInteractionEnabled(), !c.automatic) << label;
        const auto items = tiles(*screen);
        // Stops the test before items[0] and items[1] are read from a shorter vector.
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0]->button->isSelected(), c.lightSelected) << label;
        EXPECT_EQ(items[1]->button->isSelected(), c.darkSelected) << label;
        // In automatic mode the tiles are dimmed to half as well as locked; with a chosen theme
        // they are fully opaque.
        EXPECT_DOUBLE_EQ(items[0]->alpha(), c.automatic ? 0.5 : 1.0) << label;
        // Takes the whole sheet down, so that the next round's open() starts from home and builds
        // a screen for the next value.
        home->dismiss(false);
        settle();
    }
}

TEST_F(AppearanceScreen, SwitchingOffTheSystemAlwaysStartsLight)
{
    // The desktop is dark on purpose: a switch that copied the current system look would store
    // "systemDark" here and fail.
    desktop = kit::UserInterfaceStyle::dark;
    // Held in a variable only to keep the window alive; it adds the second entry to
    // windowStyles().
    auto second = std::make_shared<kit::Window>(scene);
    auto screen = open();
    click(switchCell(*screen)->switcher);
    EXPECT_EQ(stored(), QStringLiteral("systemLight"));
    EXPECT_EQ(windowStyles(), (std::vector<kit::UserInterfaceStyle>{kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::light}));
    // One choice is logged twice, once as usage and once as product, in this order.
    EXPECT_EQ(events(), (QStringList{"usage Theme_Light_Click", "product Theme_Light_Click"}));
    EXPECT_TRUE(tiles(*screen)[0]->button->isSelected());
    EXPECT_TRUE(themeCell(*screen)->isUserInteractionEnabled());
}

TEST_F(AppearanceScreen, DarkTileTurnsEveryWindowDarkAndRedrawsOnlyTheTiles)
{
    store(QStringLiteral("systemLight"));
    auto second = std::make_shared<kit::Window>(scene);
    auto screen = open();
    // QPointer becomes null when the cell is deleted. The comparison below therefore fails if the
    // row was rebuilt, even if the new cell landed at the old address.
    QPointer<SwitchSettingsCell> switchBefore = switchCell(*screen);
    // The click goes to the tile's coverButton, while the selection is read from its button.
    click(tiles(*screen)[1]->coverButton);
    EXPECT_EQ(stored(), QStringLiteral("systemDark"));
    EXPECT_EQ(windowStyles(), (std::vector<kit::UserInterfaceStyle>{kit::UserInterfaceStyle::dark, kit::UserInterfaceStyle::dark}));
    EXPECT_EQ(events(), (QStringList{"usage Theme_Dark_Click", "product Theme_Dark_Click"}));
    EXPECT_TRUE(tiles(*screen)[1]->button->isSelected());
    EXPECT_FALSE(tiles(*screen)[0]->button->isSelected());
    EXPECT_EQ(switchCell(*screen), switchBefore.data()) << "the switch row is left as it was";
    // Everything open repaints dark at once, also the screens that were built light.
    const kit::Color text = *kit::Color::named(QStringLiteral("textColor"));
    EXPECT_EQ(home->view()->resolvedColor(text), text.darkValue());
    EXPECT_EQ(screen->view()->resolvedColor(text), text.darkValue());
    // The front of the navigation stack is the settings screen, which is covered by the theme
    // screen at this moment.
    auto settings = screen->navigationController()->viewControllers().front();
    EXPECT_EQ(settings->view()->resolvedColor(text), text.darkValue()) << "the settings screen under the theme screen";
    screen->close();
    settle();
    EXPECT_EQ(settings->view()->resolvedColor(text), text.darkValue());
}

TEST_F(AppearanceScreen, SwitchingBackToTheSystemRemovesTheKey)
{
    store(QStringLiteral("systemDark"));
    // With "systemDark" stored the switch starts off, so the click below turns it on.
    auto screen = open();
    click(switchCell(*screen)->switcher);
    // The key has to be gone altogether; storing "unspecified" would look the same on the screen
    // but fail here.
    EXPECT_FALSE(foundation::UserDefaults::standard().contains(QStringLiteral("userInterfaceStyle")));
    EXPECT_EQ(windowStyles(), std::vector<kit::UserInterfaceStyle>{kit::UserInterfaceStyle::unspecified});
    EXPECT_EQ(events(), (QStringList{"usage Theme_System_Click", "product Theme_System_Click"}));
    EXPECT_TRUE(switchCell(*screen)->switcher->isOn());
    EXPECT_FALSE(themeCell(*screen)->isUserInteractionEnabled());
    // Following the system again: the desktop's switch reaches the window live.
    desktop = kit::UserInterfaceStyle::dark;
    // The lambda reads desktop each time it is called, so it answers dark from now on. The window
    // has no override left, and so its colours must follow.
    kit::SystemAppearance::shared().setStyleProvider([this] { return desktop; });
    const kit::Color text = *kit::Color::named(QStringLiteral("textColor"));
    EXPECT_EQ(home->view()->resolvedColor(text), text.darkValue());
}

TEST_F(AppearanceScreen, OnlyTheFirstSectionHasHeaderRoom)
{
    auto screen = open();
    EXPECT_EQ(screen->tableView->numberOfSections(), 3);
    EXPECT_DOUBLE_EQ(screen->tableView->rectForHeaderInSection(0).height(), 16);
    EXPECT_DOUBLE_EQ(screen->tableView->rectForHeaderInSection(1).height(), 0);
    EXPECT_DOUBLE_EQ(screen->tableView->rectForHeaderInSection(2).height(), 0);
}

TEST_F(AppearanceScreen, ChoosingGridShowsItHereAndReloadsHome)
{
    auto screen = open();
    auto *layoutRow = dynamic_cast<CustomRepeatCell *>(screen->tableView->cellForRow({2, 0}));
    ASSERT_NE(layoutRow, nullptr);
    // Nothing was stored under homeViewType in this test, and the row then names the list layout.
    EXPECT_EQ(layoutRow->rightTitleLabel->text(), foundation::localized(QStringLiteral("kSettingsHomeViewList")));
    clickRow(*screen->tableView, 2, 0);
    settle();
    auto panel = visible<HomeViewSelectionViewController>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->modalPresentationStyle(), kit::ModalPresentationStyle::formSheet) << "the desktop is the tablet idiom";
    EXPECT_FALSE(panel->transitioningDelegate());
    // Drops what opening the panel may have logged, so that only the choice is compared below.
    sink->clear();
    clickRow(*panel->tableView, 0, 1);
    settle();
    EXPECT_EQ(foundation::UserDefaults::standard().string(QStringLiteral("homeViewType")), QStringLiteral("grid"));
    EXPECT_EQ(events(), (QStringList{R"(usage Select_Home_View_Type {"homeViewType":"grid"})",
                                     R"(product Select_Home_View_Type {"homeViewType":"grid"})"}));
    // Home has to be told exactly once for one choice.
    EXPECT_EQ(home->appearanceChanges, 1);
    EXPECT_EQ(visible<AppearanceViewController>(), screen) << "the panel closed";
    // Asked for again because an update of the table may have replaced the cell, and the older
    // pointer must not be used after that.
    layoutRow = dynamic_cast<CustomRepeatCell *>(screen->tableView->cellForRow({2, 0}));
    EXPECT_EQ(layoutRow->rightTitleLabel->text(), foundation::localized(QStringLiteral("kSettingsHomeViewGrid")));
}

TEST_F(AppearanceScreen, OffTheTabletIdiomThePanelSlidesUp)
{
    // Has to exist before the screens are opened and stays in force until the end of the test, as
    // the presentation style is chosen while the panel opens.
    kit::ScopedIdiom phone(kit::UserInterfaceIdiom::phone);
    auto screen = open();
    clickRow(*screen->tableView, 2, 0);
    settle();
    auto panel = visible<HomeViewSelectionViewController>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->modalPresentationStyle(), kit::ModalPresentationStyle::custom);
    // The delegate is the very object that the theme screen holds in transition, so that screen
    // has to outlive the panel's use of it.
    EXPECT_EQ(panel->transitioningDelegate(), screen->transition);
    EXPECT_DOUBLE_EQ(panel->view()->cornerRadius(), 24);
    // Only the two corners at the smaller y, the upper ones, are rounded; the panel's lower edge
    // stays square.
    EXPECT_EQ(panel->view()->maskedCorners(), kit::CornerMask(kit::Corner::minXMinY) | kit::Corner::maxXMinY);
}

TEST_F(AppearanceScreen, BackLeavesForTheSettings)
{
    auto screen = open();
    EXPECT_TRUE(screen->navigationBarView->rightButton->isHidden());
    click(screen->navigationBarView->leftButton);
    settle();
    EXPECT_TRUE(visible<SettingsViewController>());
}

TEST_F(AppearanceScreen, ScreensInLightAndDark)
{
    auto screen = open();
    saveWindow(QStringLiteral("appearance-automatic"), kit::UserInterfaceStyle::light);
    // The order of the clicks matters: the first picture needs the automatic state, this click
    // selects light for the second, and the dark tile below is chosen for the third.
    click(switchCell(*screen)->switcher);
    saveWindow(QStringLiteral("appearance"), kit::UserInterfaceStyle::light);
    click(tiles(*screen)[1]->coverButton);
    saveWindow(QStringLiteral("appearance"), kit::UserInterfaceStyle::dark);
}

}  // namespace
