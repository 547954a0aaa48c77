/*
 * Abstract interface that sends the screen either all its rows or only the theme tiles.
 */
#pragma once

#include "store/model/HomeViewType.h"
#include "store/model/ThemeAppearance.h"

class IAppearancePresenter {
public:
    virtual ~IAppearancePresenter() = default;
    virtual void presentData(ThemeAppearance theme, HomeViewType homeViewType) = 0;
    virtual void presentSelectedTheme(ThemeAppearance theme) = 0;
};
