#pragma once

#include "store/HomeViewType.h"
#include "store/ThemeAppearance.h"

class IAppearancePresenter {
public:
    virtual ~IAppearancePresenter() = default;
    virtual void presentData(ThemeAppearance theme, HomeViewType homeViewType) = 0;
    virtual void presentSelectedTheme(ThemeAppearance theme) = 0;
};
