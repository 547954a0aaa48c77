/*
 * Makes the row models for the theme screen and sends them to it. The builders are static and work
 * from their arguments alone; only the two present methods touch the view.
 */
#pragma once

#include "modules/settings/appearance/IAppearancePresenter.h"
#include "modules/settings/appearance/IAppearanceViewController.h"

#include <memory>

// The three rows: the theme tiles, the follow-the-system switch and the home layout.
class AppearancePresenter final : public IAppearancePresenter {
public:
    explicit AppearancePresenter(std::weak_ptr<IAppearanceViewController> view) : view(std::move(view)) {}

    void presentData(ThemeAppearance theme, HomeViewType homeViewType) override;
    void presentSelectedTheme(ThemeAppearance theme) override;

    static std::vector<IAppearanceViewController::AppearanceGroup> makeGroups(ThemeAppearance theme, HomeViewType homeViewType);
    static ThemeCellViewModel themeCell(ThemeAppearance theme);

    // Weak, since the screen owns this presenter through its interactor.
    std::weak_ptr<IAppearanceViewController> view;
};
