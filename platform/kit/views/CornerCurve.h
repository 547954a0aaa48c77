#pragma once

namespace kit {

// How a rounded corner meets its sides: a quarter circle, or a curve that leaves each side
// gradually over about one and a half radii, so the side's straight line flows into the bend.
enum class CornerCurve { circular, continuous };

}  // namespace kit
