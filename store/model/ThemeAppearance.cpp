#include "store/model/ThemeAppearance.h"

QString rawValue(ThemeAppearance t)
{
    switch (t) {
    case ThemeAppearance::systemLight: return QStringLiteral("systemLight");
    case ThemeAppearance::systemDark: return QStringLiteral("systemDark");
    case ThemeAppearance::unspecified: return QStringLiteral("unspecified");
    }
    return {};
}

std::optional<ThemeAppearance> themeAppearanceFromRawValue(const QString &raw)
{
    for (const auto t : {ThemeAppearance::systemLight, ThemeAppearance::systemDark, ThemeAppearance::unspecified}) {
        if (raw == rawValue(t))
            return t;
    }
    return std::nullopt;
}
