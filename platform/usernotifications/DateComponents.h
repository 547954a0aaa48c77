#pragma once

#include <optional>

namespace usernotifications {

// Calendar fields of a wall-clock reading; an absent field is unspecified.
struct DateComponents {
    std::optional<int> year;
    std::optional<int> month;   // 1…12
    std::optional<int> day;     // 1…31
    std::optional<int> hour;    // 0…23
    std::optional<int> minute;
    std::optional<int> second;

    bool operator==(const DateComponents &) const = default;
};

}  // namespace usernotifications
