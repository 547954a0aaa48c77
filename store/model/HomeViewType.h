#pragma once

#include <QString>

#include <array>
#include <optional>

// The layout of the home column, kept in the user default "homeViewType".
enum class HomeViewType {
    row,
    grid,
};

QString rawValue(HomeViewType t);
// Exact comparison: "Grid" is not a layout.
std::optional<HomeViewType> homeViewTypeFromRawValue(const QString &raw);
const std::array<HomeViewType, 2> &allHomeViewTypes();
QString titleKey(HomeViewType t);
QString title(HomeViewType t);
