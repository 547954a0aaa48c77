#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The priority of a task. The raw value is what the store keeps in `priority`.
enum class PriorityType : std::int16_t {
    none = 0,
    low = 1,
    medium = 2,
    high = 3,
};

constexpr std::int16_t rawValue(PriorityType p) { return static_cast<std::int16_t>(p); }
// Nothing for a value outside 0…3.
std::optional<PriorityType> priorityTypeFromRawValue(std::int64_t raw);
const std::array<PriorityType, 4> &allPriorityTypes();
QString titleKey(PriorityType p);
QString title(PriorityType p);
