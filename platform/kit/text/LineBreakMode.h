#pragma once

namespace kit {

// How a line that does not fit ends: cut off at the edge, or shortened with an ellipsis.
enum class LineBreakMode { byClipping = 2, byTruncatingHead = 3, byTruncatingTail = 4, byTruncatingMiddle = 5 };

}  // namespace kit
