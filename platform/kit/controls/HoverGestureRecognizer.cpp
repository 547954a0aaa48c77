/*
 * Maps hover callbacks to gesture states: an entry or move out of possible begins, later moves
 * change, and leaving ends only a gesture that had begun.
 */
#include "platform/kit/controls/HoverGestureRecognizer.h"

namespace kit {

void HoverGestureRecognizer::hoverEntered(const QPointF &point)
{
    moved_ = false;
    setLocation(point);
    if (state() == State::possible)
        setState(State::began);
}

void HoverGestureRecognizer::hoverMoved(const QPointF &point)
{
    moved_ = true;
    setLocation(point);
    // Begins here too, should no entry have started the gesture.
    if (state() == State::possible)
        setState(State::began);
    else
        setState(State::changed);
}

void HoverGestureRecognizer::hoverExited(const QPointF &point)
{
    moved_ = false;
    setLocation(point);
    if (state() == State::began || state() == State::changed)
        setState(State::ended);
}

}  // namespace kit
