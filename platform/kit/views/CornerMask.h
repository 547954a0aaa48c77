#pragma once

#include <QFlags>

namespace kit {

// Which corners a corner radius rounds (min/max x, min/y y in a top-left origin).
enum class Corner { minXMinY = 1, maxXMinY = 2, minXMaxY = 4, maxXMaxY = 8 };
Q_DECLARE_FLAGS(CornerMask, Corner)
Q_DECLARE_OPERATORS_FOR_FLAGS(CornerMask)

inline constexpr CornerMask allCorners()
{
    return CornerMask(Corner::minXMinY) | Corner::maxXMinY | Corner::minXMaxY | Corner::maxXMaxY;
}

}  // namespace kit
