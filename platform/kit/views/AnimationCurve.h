#pragma once

namespace kit {

enum class AnimationCurve { easeInOut = 0, easeIn = 1, easeOut = 2, linear = 3 };

// Where an animator's properties stand when it ends.
enum class ViewAnimatingPosition { end = 0, start = 1, current = 2 };

}  // namespace kit
