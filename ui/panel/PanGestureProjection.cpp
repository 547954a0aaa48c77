/*
 * Estimates a pan's resting point from its location and velocity.
 */
#include "ui/panel/PanGestureProjection.h"

#include "platform/kit/controls/PanGestureRecognizer.h"

namespace PanGestureProjection {

QPointF projectedEndLocation(const kit::PanGestureRecognizer &recognizer)
{
    // 1 / 0.002 / 1000 is 0.5, so a velocity of 400 adds 200.
    const double factor = 1.0 / (1.0 - normalDecelerationRate) / 1000.0;
    const QPointF location = recognizer.location(recognizer.view());
    const QPointF velocity = recognizer.velocity(recognizer.view());
    return location + velocity * factor;
}

}  // namespace PanGestureProjection
