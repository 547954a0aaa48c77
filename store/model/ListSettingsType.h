#pragma once

#include <cstdint>
#include <optional>

// Which settings a list screen uses: the built-in Today or Inbox row, or a user list's own.
// The raw value is what the store keeps in `listSettingsType`.
enum class ListSettingsType : std::int16_t {
    today = 0,
    inbox = 1,
    plain = 2,
};

constexpr std::int16_t rawValue(ListSettingsType t) { return static_cast<std::int16_t>(t); }
// Nothing for a value outside 0…2.
std::optional<ListSettingsType> listSettingsTypeFromRawValue(std::int64_t raw);
