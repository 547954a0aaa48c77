#pragma once

namespace kit {

// Distances in points from each side of a rectangle.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    static constexpr EdgeInsets zero() { return {}; }
    constexpr bool operator==(const EdgeInsets &) const = default;
};

}  // namespace kit
