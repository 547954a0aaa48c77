#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The sort order of a list. The raw value is what the store keeps in `sort`.
enum class SortType : std::int16_t {
    manual = 0,
    dueDate = 1,
    creationDate = 2,
    title = 3,
    priority = 4,
};

constexpr std::int16_t rawValue(SortType s) { return static_cast<std::int16_t>(s); }
// Nothing for a value outside 0…4.
std::optional<SortType> sortTypeFromRawValue(std::int64_t raw);
const std::array<SortType, 5> &allSortTypes();
QString titleKey(SortType s);
QString title(SortType s);
