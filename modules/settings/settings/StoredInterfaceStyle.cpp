/*
 * Reads the theme choice from the user defaults and maps it to the interface style that view
 * controllers take. A stored light or dark value gives that style, and everything else leaves the
 * style unspecified.
 */
#include "modules/settings/settings/StoredInterfaceStyle.h"

#include "platform/foundation/UserDefaults.h"
#include "store/UserDefaultsKeys.h"

ThemeAppearance StoredInterfaceStyle::theme()
{
    const auto stored = foundation::UserDefaults::standard().string(QString::fromLatin1(UserDefaultsKeys::userInterfaceStyle));
    if (stored == rawValue(ThemeAppearance::systemLight))
        return ThemeAppearance::systemLight;
    if (stored == rawValue(ThemeAppearance::systemDark))
        return ThemeAppearance::systemDark;
    // Reached for a missing entry as well as for a value that matches neither theme, so unknown
    // stored text does no harm.
    return ThemeAppearance::unspecified;
}

kit::UserInterfaceStyle StoredInterfaceStyle::style(ThemeAppearance theme)
{
    switch (theme) {
    case ThemeAppearance::systemLight: return kit::UserInterfaceStyle::light;
    case ThemeAppearance::systemDark: return kit::UserInterfaceStyle::dark;
    case ThemeAppearance::unspecified: break;
    }
    return kit::UserInterfaceStyle::unspecified;
}
