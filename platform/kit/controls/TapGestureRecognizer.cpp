/*
 * Recognizes a tap by measuring how far the pointer is from the stored start of the press, and
 * fails on too long a move, a cancel or a refusal.
 */
#include "platform/kit/controls/TapGestureRecognizer.h"

#include <QLineF>

namespace kit {
namespace {
constexpr double slop = 10.0;
}

void TapGestureRecognizer::touchesBegan(const QPointF &point)
{
    GestureRecognizer::touchesBegan(point);
    start_ = point;
}

void TapGestureRecognizer::touchesMoved(const QPointF &point)
{
    GestureRecognizer::touchesMoved(point);
    if (QLineF(start_, point).length() > slop)
        setState(State::failed);
}

void TapGestureRecognizer::touchesEnded(const QPointF &point)
{
    GestureRecognizer::touchesEnded(point);
    if (QLineF(start_, point).length() > slop)
        return;
    // Asked only once the distance has passed, just before the tap would be recognized.
    if (!mayBegin()) {
        setState(State::failed);
        return;
    }
    setState(State::ended);
}

void TapGestureRecognizer::touchesCancelled()
{
    setState(State::failed);
}

}  // namespace kit
