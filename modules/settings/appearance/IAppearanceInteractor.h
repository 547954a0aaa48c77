/*
 * Abstract interface for what the theme screen can ask for: its data, a fixed theme, the automatic
 * mode and tracking.
 */
#pragma once

#include "store/model/ThemeAppearance.h"

#include <QString>

class IAppearanceInteractor {
public:
    virtual ~IAppearanceInteractor() = default;
    virtual void loadData() = 0;
    virtual void selectTheme(ThemeAppearance theme) = 0;
    virtual void toggleAutomatic() = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
