/*
 * Draws the settings rows on one tall page per appearance and saves each page as an image under
 * the name "settings-cells". Within a pass, cells are loaded, bound, and stacked downwards by a
 * local helper that advances a shared y offset. Traits and layout are then brought up to date by
 * hand before the page is saved. The test compares no pixels.
 */
#include "platform/kit/application/SystemAppearance.h"
#include "ui/cells/settings/RadioCell.h"
#include "ui/cells/settings/SettingsCell.h"
#include "ui/cells/settings/SettingsCellNibs.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"

#include "tests/ui/cells/support/CellTestSupport.h"

#include <gtest/gtest.h>


namespace {

// Every settings cell (and so the theme tile) in both appearances, for a person to look at.
TEST(SettingsCellsGallery, RendersEveryCellInLightAndDark)
{
    // The provider stays on light for both passes, so the dark page depends on the style handed to
    // preparePage and savePage.
    kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
    registerSettingsCellNibs();
    ASSERT_FALSE(celltest::galleryFolder().isEmpty());
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        kit::View page;
        // The height must hold the whole stack: eight rows of 52 and two of 150, each followed by
        // a gap of 4, take 8 * 56 + 2 * 154 = 756 of the 790. Adding a row means raising it.
        celltest::preparePage(page, style, {480, 790});
        double y = 0;
        const auto place = [&](kit::TableViewCell *cell, double height) {
            page.addSubview(cell);
            cell->setFrame(QRectF(0, y, 480, height));
            y += height + 4;
        };
        for (const SettingsCellViewModel &vm : {SettingsCellViewModel{"Contact support", false, true, 0},
                                                SettingsCellViewModel{"Checked row", true, false, 1},
                                                SettingsCellViewModel{"Both marks", true, true, 2},
                                                SettingsCellViewModel{"Plain row", false, false, 3}}) {
            auto *cell = kit::View::loadFromNib<SettingsCell>();
            SettingsCellBinding(vm).bind(*cell);
            place(cell, 52);
        }
        auto *on = kit::View::loadFromNib<SwitchSettingsCell>();
        SwitchSettingsCellBinding({"Use system setting", true, QString("greenGrass")}).bind(*on);
        place(on, 52);
        auto *off = kit::View::loadFromNib<SwitchSettingsCell>();
        SwitchSettingsCellBinding({"Switched off", false, std::nullopt}).bind(*off);
        place(off, 52);
        for (const RadioCellViewModel &vm : {RadioCellViewModel{"Manual", true}, RadioCellViewModel{"By due date", false}}) {
            auto *cell = kit::View::loadFromNib<RadioCell>();
            RadioCellBinding(vm).bind(*cell);
            place(cell, 52);
        }
        auto *themes = kit::View::loadFromNib<ThemeCell>();
        ThemeCellBinding({false, {{"Light", ThemeAppearance::systemLight, true}, {"Dark", ThemeAppearance::systemDark, false}}}).bind(*themes);
        place(themes, 150);
        auto *disabled = kit::View::loadFromNib<ThemeCell>();
        // The leading true disables this row, so the page shows a disabled row with Dark selected
        // below an enabled one with Light selected.
        ThemeCellBinding({true, {{"Light", ThemeAppearance::systemLight, false}, {"Dark", ThemeAppearance::systemDark, true}}}).bind(*disabled);
        place(disabled, 150);

        page.updateTraitsInSubtree();
        // findChildren goes through the whole tree, so nested views such as the tiles are laid out
        // too before the page is captured.
        for (auto *v : page.findChildren<kit::View *>())
            v->layoutIfNeeded();
        celltest::savePage(page, style, QStringLiteral("settings-cells"));
    }
}

}  // namespace
