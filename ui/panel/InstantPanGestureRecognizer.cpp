/*
 * Moves straight to began on touch-down, ignoring repeats while already there.
 */
#include "ui/panel/InstantPanGestureRecognizer.h"

void InstantPanGestureRecognizer::touchesBegan(const QPointF &point)
{
    if (state() == State::began)
        return;
    kit::PanGestureRecognizer::touchesBegan(point);
    setState(State::began);
}
