#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The unit of a custom repeat rule. The raw value is what the store keeps in `frequency`.
enum class FrequencyPeriod : std::int64_t {
    hourly = 0,
    daily = 1,
    weekly = 2,
    monthly = 3,
    yearly = 4,
};

constexpr std::int64_t rawValue(FrequencyPeriod f) { return static_cast<std::int64_t>(f); }
// Nothing for a value outside 0…4.
std::optional<FrequencyPeriod> frequencyPeriodFromRawValue(std::int64_t raw);
const std::array<FrequencyPeriod, 5> &allFrequencyPeriods();
