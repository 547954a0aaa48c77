/*
 * Turns button-down moves into a drag. A press records the start and clears old samples; moves and
 * the release add timed samples, from which velocity is worked out on request. The state stays
 * possible until the pointer is 10 points from the press, and a release or cancel before then
 * fails the gesture.
 */
#include "platform/kit/controls/PanGestureRecognizer.h"

#include "platform/dispatch/Clock.h"

#include <QLineF>

namespace kit {
namespace {
constexpr double velocityWindow = 0.1;

double seconds()
{
    return dispatch::now().timeIntervalSince1970();
}
}  // namespace

QPointF PanGestureRecognizer::translation(const QWidget *inView) const
{
    (void)inView;  // views only shift relative to one another: an offset is the same in all
    return location() - origin_;
}

void PanGestureRecognizer::setTranslation(const QPointF &translation, const QWidget *inView)
{
    (void)inView;
    // Shifts the origin, not the pointer: at x 50, setting 0 puts the origin at 50, so a move to
    // 58 then reads 8.
    origin_ = location() - translation;
}

QPointF PanGestureRecognizer::velocity(const QWidget *inView) const
{
    (void)inView;
    if (samples_.size() < 2)
        return {};
    const auto &first = samples_.front();
    const auto &last = samples_.back();
    const double dt = last.first - first.first;
    if (dt <= 0)
        return {};
    return (last.second - first.second) / dt;
}

void PanGestureRecognizer::sample(const QPointF &point)
{
    const double t = seconds();
    samples_.emplace_back(t, point);
    // The newest two samples stay however old, so a release after a long hold divides by the whole
    // pause.
    while (samples_.size() > 2 && t - samples_.front().first > velocityWindow)
        samples_.pop_front();
}

void PanGestureRecognizer::touchesBegan(const QPointF &point)
{
    GestureRecognizer::touchesBegan(point);
    down_ = true;
    start_ = point;
    origin_ = point;
    samples_.clear();
    sample(point);
}

void PanGestureRecognizer::touchesMoved(const QPointF &point)
{
    GestureRecognizer::touchesMoved(point);
    if (!down_)
        return;
    sample(point);
    if (state() == State::possible) {
        // Straight-line distance from the press: an offset of (6, 8) is exactly 10 and begins the
        // drag.
        if (QLineF(start_, point).length() >= hysteresis)
            setState(State::began);
    } else if (state() == State::began || state() == State::changed) {
        setState(State::changed);
    }
}

void PanGestureRecognizer::touchesEnded(const QPointF &point)
{
    GestureRecognizer::touchesEnded(point);
    down_ = false;
    // Sampled before the state changes, so the actions can read a velocity that includes the
    // release.
    sample(point);
    if (state() == State::began || state() == State::changed)
        setState(State::ended);
    else
        setState(State::failed);
}

void PanGestureRecognizer::touchesCancelled()
{
    down_ = false;
    if (state() == State::began || state() == State::changed)
        setState(State::cancelled);
    else
        setState(State::failed);
}

void PanGestureRecognizer::reset()
{
    down_ = false;
    samples_.clear();
}

}  // namespace kit
