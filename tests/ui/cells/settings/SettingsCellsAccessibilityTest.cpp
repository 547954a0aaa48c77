#include "ui/accessibility/Swizzler.h"
#include "ui/cells/settings/RadioCell.h"
#include "ui/cells/settings/SettingsCell.h"
#include "ui/cells/settings/SettingsCellNibs.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/cells/settings/ThemeItemView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Switched on for the test, left as it was found afterwards.
class SettingsCellIdentifiers : public ::testing::Test {
protected:
    void SetUp() override
    {
        wasOn_ = Swizzler::shared().isSwizzled;
        Swizzler::shared().resetForTesting();
        Swizzler::shared().performSwizzlingsIfNeeded();
        registerSettingsCellNibs();
    }
    void TearDown() override
    {
        Swizzler::shared().resetForTesting();
        if (wasOn_)
            Swizzler::shared().performSwizzlingsIfNeeded();
    }

private:
    bool wasOn_ = false;
};

template <typename T>
std::function<std::unique_ptr<kit::View>()> loader()
{
    return [] { return std::unique_ptr<kit::View>(kit::View::loadFromNib<T>()); };
}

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
        auto *accessible = dynamic_cast<Accessible *>(view.get());
        ASSERT_NE(accessible, nullptr);
        const AccessibleMirror mirror = accessible->accessibleMirror();
        EXPECT_EQ(mirror.className, name);
        for (const AccessibleProperty &property : mirror.properties) {
            ASSERT_NE(property.view, nullptr) << property.label.toStdString();
            EXPECT_EQ(property.view->objectName(), name + "." + property.label);
        }
    }
    // The tiles a bind builds are named too, so a test can tap one by name.
    std::unique_ptr<ThemeCell> cell(kit::View::loadFromNib<ThemeCell>());
    EXPECT_EQ(cell->accessibilityIdentifier(), QStringLiteral("ThemeCell"));
    ThemeCellBinding({false, {{"Light", ThemeAppearance::systemLight, true}}}).bind(*cell);
    auto *tile = cell->stackView->findChild<kit::Button *>(QStringLiteral("ThemeItemView.coverButton"));
    ASSERT_NE(tile, nullptr);
    std::unique_ptr<SwitchSettingsCell> toggle(kit::View::loadFromNib<SwitchSettingsCell>());
    EXPECT_EQ(toggle->switcher->accessibilityIdentifier(), QStringLiteral("SwitchSettingsCell.switcher"));
}

}  // namespace
