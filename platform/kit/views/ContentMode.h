/*
 * Names the ways a view can fit its content into its bounds.
 */
#pragma once

namespace kit {

enum class ContentMode { scaleToFill = 0, scaleAspectFit = 1, scaleAspectFill = 2, redraw = 3, center = 4 };

}  // namespace kit
