/*
 * Carries out theme changes for the screen. A change is stored first, then applied to the open
 * screens, then shown by the presenter and last reported to tracking. Following the system is
 * expressed as ThemeAppearance::unspecified, and the current theme is read from the stored setting
 * each time rather than kept here.
 */
#include "modules/settings/appearance/AppearanceInteractor.h"

#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/UserDefaults.h"
#include "store/model/UserDefaultsKeys.h"

namespace {
void applyToEveryWindow(ThemeAppearance theme)
{
    StoredInterfaceStyle::applyToOpenScreens(theme);
}
}  // namespace

// The tracking word for a theme: systemLight gives "Light", systemDark gives "Dark", and
// unspecified leaves the switch and gives "System".
QString AppearanceInteractor::eventWord(ThemeAppearance theme)
{
    switch (theme) {
    case ThemeAppearance::systemLight: return QStringLiteral("Light");
    case ThemeAppearance::systemDark: return QStringLiteral("Dark");
    case ThemeAppearance::unspecified: break;
    }
    return QStringLiteral("System");
}

void AppearanceInteractor::loadData()
{
    presenter->presentData(StoredInterfaceStyle::theme(), userService->homeViewType());
}

void AppearanceInteractor::selectTheme(ThemeAppearance theme)
{
    userService->setThemeAppearance(theme);
    applyToEveryWindow(theme);
    presenter->presentSelectedTheme(theme);
    appearanceTrackingService->trackTheme(eventWord(theme));
}

void AppearanceInteractor::toggleAutomatic()
{
    // Any stored theme other than unspecified means the automatic mode is off, so this toggle
    // turns it on.
    if (StoredInterfaceStyle::theme() != ThemeAppearance::unspecified) {
        // Back to following the system: the key goes, "unspecified" is not written.
        foundation::UserDefaults::standard().removeObject(QString::fromLatin1(UserDefaultsKeys::userInterfaceStyle));
        applyToEveryWindow(ThemeAppearance::unspecified);
        // Presents all the groups, not only the tiles, so the switch row is rebuilt from the
        // stored state too.
        presenter->presentData(StoredInterfaceStyle::theme(), userService->homeViewType());
        appearanceTrackingService->trackTheme(eventWord(ThemeAppearance::unspecified));
        return;
    }
    // Leaving the system's choice always starts from light, whatever the desktop shows.
    userService->setThemeAppearance(ThemeAppearance::systemLight);
    applyToEveryWindow(ThemeAppearance::systemLight);
    presenter->presentSelectedTheme(ThemeAppearance::systemLight);
    appearanceTrackingService->trackTheme(eventWord(ThemeAppearance::systemLight));
}
