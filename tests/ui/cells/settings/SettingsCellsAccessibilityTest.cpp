/*
 * Loads the four settings cells and the theme tile from their nibs while a scoped identifier
 * object is alive, and hands each to a shared helper that checks its name and its outlets' names
 * against the class. A second part binds a theme row and looks up the button of a tile that exists
 * only after the bind. The nibs have to be registered before a load, which the fixture does ahead
 * of each test body.
 */
#include "ui/cells/settings/RadioCell.h"
#include "ui/cells/settings/SettingsCell.h"
#include "ui/cells/settings/SettingsCellNibs.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/cells/settings/ThemeItemView.h"

#include "tests/ui/cells/support/CellTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class SettingsCellIdentifiers : public ::testing::Test {
protected:
    void SetUp() override { registerSettingsCellNibs(); }
    // As a fixture member it is built before SetUp runs and destroyed after the test body, so it
    // covers each load and bind in between.
    const celltest::ScopedIdentifiers identifiersOn;
};

using celltest::loader;

TEST_F(SettingsCellIdentifiers, EveryCellTileAndOutletIsNamedAfterItsClassAndProperty)
{
    const std::pair<QString, std::function<std::unique_ptr<kit::View>()>> views[] = {
        {"SettingsCell", loader<SettingsCell>()}, {"SwitchSettingsCell", loader<SwitchSettingsCell>()},
        {"RadioCell", loader<RadioCell>()},       {"ThemeCell", loader<ThemeCell>()},
        {"ThemeItemView", loader<ThemeItemView>()},
    };
    for (const auto &[name, load] : views) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<kit::View> view = load();
        celltest::expectNamedAfterClassAndOutlets(*view, name);
    }
    // The tiles a bind builds are named too, so a test can tap one by name.
    std::unique_ptr<ThemeCell> cell(kit::View::loadFromNib<ThemeCell>());
    EXPECT_EQ(cell->accessibilityIdentifier(), QStringLiteral("ThemeCell"));
    ThemeCellBinding({false, {{"Light", ThemeAppearance::systemLight, true}}}).bind(*cell);
    // findChild matches on the QObject name, so the lookup succeeds only if the identifier is also
    // the object name of a kit::Button somewhere under the stack.
    auto *tile = cell->stackView->findChild<kit::Button *>(QStringLiteral("ThemeItemView.coverButton"));
    ASSERT_NE(tile, nullptr);
    std::unique_ptr<SwitchSettingsCell> toggle(kit::View::loadFromNib<SwitchSettingsCell>());
    EXPECT_EQ(toggle->switcher->accessibilityIdentifier(), QStringLiteral("SwitchSettingsCell.switcher"));
}

}  // namespace
