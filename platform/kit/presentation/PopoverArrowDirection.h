/*
 * Combinable flags for popover arrow directions; any is 15, the union 1 + 2 + 4 + 8.
 */
#pragma once

#include <QFlags>

namespace kit {

enum class PopoverArrowDirection : unsigned { up = 1u << 0, down = 1u << 1, left = 1u << 2, right = 1u << 3, any = 15u };
Q_DECLARE_FLAGS(PopoverArrowDirections, PopoverArrowDirection)
Q_DECLARE_OPERATORS_FOR_FLAGS(PopoverArrowDirections)

}  // namespace kit
