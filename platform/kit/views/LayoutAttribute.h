/*
 * Names the edges, sizes and centres that a layout constraint can relate.
 */
#pragma once

namespace kit {

enum class LayoutAttribute {
    notAnAttribute = 0,
    left = 1,
    right = 2,
    top = 3,
    bottom = 4,
    leading = 5,
    trailing = 6,
    width = 7,
    height = 8,
    centerX = 9,
    centerY = 10,
};

}  // namespace kit
