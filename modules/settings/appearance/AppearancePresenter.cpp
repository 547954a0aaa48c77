/*
 * Turns the theme and home layout into the groups of rows the table shows. presentData builds all
 * of them, while presentSelectedTheme builds just the tile group, to replace the one on screen.
 * Both use themeCell, so the tiles come out the same either way.
 */
#include "modules/settings/appearance/AppearancePresenter.h"

#include "platform/foundation/Strings.h"

using Section = IAppearanceViewController::Section;
using Kind = AppearanceViewModel::Kind;

// The first value says whether the system is followed, and each tile carries its own selected
// flag. For systemDark that gives false, light not selected, dark selected; for unspecified it
// gives true and neither tile selected.
ThemeCellViewModel AppearancePresenter::themeCell(ThemeAppearance theme)
{
    return ThemeCellViewModel{
        theme == ThemeAppearance::unspecified,
        {ThemeItemViewViewModel{foundation::localized(QStringLiteral("kSettingsThemeLight")), ThemeAppearance::systemLight,
                                theme == ThemeAppearance::systemLight},
         ThemeItemViewViewModel{foundation::localized(QStringLiteral("kSettingsThemeDark")), ThemeAppearance::systemDark,
                                theme == ThemeAppearance::systemDark}}};
}

std::vector<IAppearanceViewController::AppearanceGroup> AppearancePresenter::makeGroups(ThemeAppearance theme, HomeViewType homeViewType)
{
    std::vector<IAppearanceViewController::AppearanceGroup> groups;
    // The tiles have to stay the first theme group: displaySelectedTheme replaces the first group
    // it finds with this section.
    groups.push_back({Section::theme, {}});
    groups.back().items.emplace_back(AppearanceViewModel{Kind::theme, themeCell(theme)});
    // The switch sits in a group of its own but under the same section value, so the table has
    // three sections while the enum has two values.
    groups.push_back({Section::theme, {}});
    groups.back().items.emplace_back(AppearanceViewModel{
        Kind::automatic,
        SwitchSettingsCellViewModel{foundation::localized(QStringLiteral("kSettingsThemeAutomatic")), theme == ThemeAppearance::unspecified,
                                    std::nullopt}});
    groups.push_back({Section::homeViewType, {}});
    groups.back().items.emplace_back(AppearanceViewModel{
        Kind::homeViewType,
        CustomRepeatCellViewModel{foundation::localized(QStringLiteral("kSettingsHomeViewType")), title(homeViewType), false}});
    return groups;
}

void AppearancePresenter::presentData(ThemeAppearance theme, HomeViewType homeViewType)
{
    // The screen may already be gone; the result is then dropped.
    if (auto v = view.lock())
        v->displayData(makeGroups(theme, homeViewType));
}

void AppearancePresenter::presentSelectedTheme(ThemeAppearance theme)
{
    IAppearanceViewController::AppearanceGroup group{Section::theme, {}};
    group.items.emplace_back(AppearanceViewModel{Kind::theme, themeCell(theme)});
    if (auto v = view.lock())
        v->displaySelectedTheme(std::move(group));
}
