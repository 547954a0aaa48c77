#pragma once

#include "platform/kit/application/UserInterfaceStyle.h"
#include "store/model/ThemeAppearance.h"

#include <QString>

#include <optional>

// The theme kept in the user default "userInterfaceStyle", as every screen's build reads it.
class StoredInterfaceStyle {
public:
    // "systemLight" and "systemDark" are themes; anything else, or nothing, follows the system.
    static ThemeAppearance theme();
    // The theme a stored value names, nothing stored included.
    static ThemeAppearance theme(const std::optional<QString> &stored);
    static kit::UserInterfaceStyle style(ThemeAppearance theme);
    static kit::UserInterfaceStyle style() { return style(theme()); }
    // Every window, and every open screen that took a theme when it was built, shows `theme`
    // at once. Screens that follow their window are left to follow it.
    static void applyToOpenScreens(ThemeAppearance theme);
};
