#pragma once

#include <QString>

#include <optional>

// The colour theme the user chose, kept in the user default "userInterfaceStyle".
enum class ThemeAppearance {
    systemLight,
    systemDark,
    unspecified,
};

QString rawValue(ThemeAppearance t);
std::optional<ThemeAppearance> themeAppearanceFromRawValue(const QString &raw);
