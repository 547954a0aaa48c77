/*
 * Keeps two display preferences in the standard user defaults as raw values; nothing is cached
 * here, so a read reflects what is stored at that moment.
 */
#include "store/services/UserService.h"

#include "platform/foundation/UserDefaults.h"
#include "store/model/UserDefaultsKeys.h"

HomeViewType UserService::homeViewType() const
{
    const auto stored = foundation::UserDefaults::standard().string(QString::fromLatin1(UserDefaultsKeys::homeViewType));
    return stored && *stored == rawValue(HomeViewType::grid) ? HomeViewType::grid : HomeViewType::row;
}

void UserService::setThemeAppearance(ThemeAppearance theme)
{
    foundation::UserDefaults::standard().set(QString::fromLatin1(UserDefaultsKeys::userInterfaceStyle), rawValue(theme));
}
