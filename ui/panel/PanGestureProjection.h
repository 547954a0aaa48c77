#pragma once

#include <QPointF>

namespace kit {
class PanGestureRecognizer;
}

// Where a pan would come to rest if the touch glided on with the normal scroll deceleration:
// location + velocity × (1 ÷ (1 − r) ÷ 1000), in the recognizer's view.
namespace PanGestureProjection {
// The platform's normal deceleration rate, per millisecond.
inline constexpr double normalDecelerationRate = 0.998;

QPointF projectedEndLocation(const kit::PanGestureRecognizer &recognizer);
}  // namespace PanGestureProjection
