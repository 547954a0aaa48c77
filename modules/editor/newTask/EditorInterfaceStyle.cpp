/*
 * Turns the stored theme string into a platform style, read anew on each call; a missing or
 * unknown value fails both comparisons and ends as unspecified.
 */
#include "modules/editor/newTask/EditorInterfaceStyle.h"

#include "platform/foundation/UserDefaults.h"
#include "store/model/UserDefaultsKeys.h"

kit::UserInterfaceStyle editorInterfaceStyle()
{
    const auto stored = foundation::UserDefaults::standard().string(QString::fromLatin1(UserDefaultsKeys::userInterfaceStyle));
    if (stored == QStringLiteral("systemLight"))
        return kit::UserInterfaceStyle::light;
    if (stored == QStringLiteral("systemDark"))
        return kit::UserInterfaceStyle::dark;
    return kit::UserInterfaceStyle::unspecified;
}
