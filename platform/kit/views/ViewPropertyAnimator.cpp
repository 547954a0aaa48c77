#include "platform/kit/views/ViewPropertyAnimator.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/kit/views/View.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/views/ViewAnimationCapture.h"

#include <QApplication>
#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

constexpr double frameInterval = 1.0 / 60.0;

thread_local std::function<bool(const std::shared_ptr<ViewPropertyAnimator> &)> startObserverSlot;

// Seconds since a fixed point, exact to the clock's microsecond.
double seconds()
{
    static const foundation::Date epoch = foundation::Date::fromMicrosecondsSince1970(1'700'000'000'000'000);
    return dispatch::now().timeIntervalSince(epoch);
}

// Every view that may be seen: views kept aside for reuse, under a holder that is never shown,
// take no part, so what an animation costs does not grow with the views kept.
template <typename Visit>
void forEachViewThatMayShow(const Visit &visit)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->testAttribute(Qt::WA_DontShowOnScreen) && !top->isVisible())
            continue;
        if (auto *v = dynamic_cast<View *>(top))
            visit(v);
        for (QWidget *w : top->findChildren<QWidget *>())
            if (auto *v = dynamic_cast<View *>(w))
                visit(v);
    }
}

}  // namespace

// ---------------------------------------------------------------- capture

thread_local ViewAnimationCapture::Snapshot *ViewAnimationCapture::current_ = nullptr;

ViewAnimationCapture::Snapshot ViewAnimationCapture::snapshot()
{
    Snapshot s;
    forEachViewThatMayShow([&](View *v) { s[v] = {QPointer<View>(v), {v->frame(), v->alpha(), v->translation()}}; });
    return s;
}

std::vector<ViewAnimationCapture::Change> ViewAnimationCapture::run(const std::function<void()> &block)
{
    Snapshot before = snapshot();
    Snapshot *outer = current_;
    current_ = &before;
    block();
    current_ = outer;
    std::vector<Change> changes;
    forEachViewThatMayShow([&](View *v) {
        const auto it = before.find(v);
        // A view made inside the block starts where it was made.
        if (it == before.end())
            return;
        const Values now{v->frame(), v->alpha(), v->translation()};
        const Values &was = it->second.values;
        if (was.frame != now.frame || was.alpha != now.alpha || was.translation != now.translation)
            changes.push_back({QPointer<View>(v), was, now});
    });
    return changes;
}

void ViewAnimationCapture::withoutAnimation(const std::function<void()> &block)
{
    if (!current_) {
        block();
        return;
    }
    Snapshot *outer = current_;
    const Snapshot before = snapshot();
    current_ = nullptr;
    block();
    current_ = outer;
    // What the block changed counts as where the enclosing animation starts.
    for (const auto &[raw, was] : before) {
        if (!was.view)
            continue;
        const auto it = outer->find(raw);
        if (it == outer->end())
            continue;
        Values &start = it->second.values;
        View *v = was.view;
        if (v->frame() != was.values.frame)
            start.frame = v->frame();
        if (v->alpha() != was.values.alpha)
            start.alpha = v->alpha();
        if (v->translation() != was.values.translation)
            start.translation = v->translation();
    }
}

void ViewAnimationCapture::set(View *view, const Values &values)
{
    if (!view)
        return;
    if (view->frame() != values.frame)
        view->setFrame(values.frame);
    if (view->translation() != values.translation)
        view->setTranslation(values.translation);
    if (view->alpha() != values.alpha)
        view->setAlpha(values.alpha);
}

// ---------------------------------------------------------------- animator

std::shared_ptr<ViewPropertyAnimator> ViewPropertyAnimator::create(double duration, AnimationCurve curve,
                                                                   std::function<void()> animations)
{
    std::shared_ptr<ViewPropertyAnimator> a(new ViewPropertyAnimator(duration, curve, std::nullopt));
    if (animations)
        a->addAnimations(std::move(animations));
    return a;
}

std::shared_ptr<ViewPropertyAnimator> ViewPropertyAnimator::createSpring(double duration, double dampingRatio,
                                                                         std::function<void()> animations)
{
    std::shared_ptr<ViewPropertyAnimator> a(
        new ViewPropertyAnimator(duration, AnimationCurve::easeInOut, std::clamp(dampingRatio, 0.05, 1.0)));
    if (animations)
        a->addAnimations(std::move(animations));
    return a;
}

ViewPropertyAnimator::ViewPropertyAnimator(double duration, AnimationCurve curve, std::optional<double> damping)
    : duration_(std::max(0.0, duration))
    , curve_(curve)
    , damping_(damping)
{
}

ViewPropertyAnimator::~ViewPropertyAnimator() = default;

void ViewPropertyAnimator::setStartObserver(std::function<bool(const std::shared_ptr<ViewPropertyAnimator> &)> observer)
{
    startObserverSlot = std::move(observer);
}

std::function<bool(const std::shared_ptr<ViewPropertyAnimator> &)> ViewPropertyAnimator::startObserver()
{
    return startObserverSlot;
}

void ViewPropertyAnimator::addAnimations(std::function<void()> animations, double delayFactor)
{
    if (!animations)
        return;
    // Added while active: it plays over what is left of the run.
    const double delay = state_ == State::inactive ? std::clamp(delayFactor, 0.0, 1.0) : std::max(fraction_, delayFactor);
    blocks_.push_back({std::move(animations), delay, false});
    if (state_ != State::inactive) {
        captureBlocks();
        apply(fraction_);
    }
}

void ViewPropertyAnimator::addCompletion(Completion completion)
{
    if (completion)
        completions_.push_back(std::move(completion));
}

void ViewPropertyAnimator::activate()
{
    if (state_ == State::active)
        return;
    state_ = State::active;
    captureBlocks();
    apply(fraction_);
}

void ViewPropertyAnimator::captureBlocks()
{
    for (auto &b : blocks_) {
        if (b.captured)
            continue;
        b.captured = true;
        for (const auto &c : ViewAnimationCapture::run(b.animations))
            tracks_.push_back({c.view, c.from, c.to, b.delay});
    }
}

double ViewPropertyAnimator::eased(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (damping_) {
        if (t >= 1)
            return 1;
        // Settles within the duration; lighter damping swings further past the end.
        const double zeta = *damping_;
        const double omega = 12.0;
        const double wd = omega * std::sqrt(std::max(0.0001, 1 - zeta * zeta));
        return 1 - std::exp(-zeta * omega * t) * std::cos(wd * t);
    }
    switch (curve_) {
    case AnimationCurve::easeInOut: return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t);
    case AnimationCurve::easeIn: return QEasingCurve(QEasingCurve::InQuad).valueForProgress(t);
    case AnimationCurve::easeOut: return QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
    case AnimationCurve::linear: return t;
    }
    return t;
}

void ViewPropertyAnimator::apply(double fraction)
{
    // Blocks that change the same value of one view add up, each by the step it took from the
    // value before it: a move out and a later move back play as one swing that ends where the
    // last block left the value.
    struct Sum {
        View *view = nullptr;
        ViewAnimationCapture::Values value, last;
        bool frame = false, alpha = false, translation = false;
    };
    std::vector<Sum> sums;
    for (const auto &track : tracks_) {
        if (!track.view)
            continue;
        const double local = track.delay >= 1 ? (fraction >= 1 ? 1.0 : 0.0)
                                              : std::clamp((fraction - track.delay) / (1 - track.delay), 0.0, 1.0);
        // Scrubbing moves linearly, and so does the rest of a run resumed after a scrub.
        const double e = local >= 1 ? 1.0 : (local <= 0 ? 0.0 : (scrubbed_ ? local : eased(local)));
        View *view = track.view;
        auto it = std::find_if(sums.begin(), sums.end(), [view](const Sum &s) { return s.view == view; });
        if (it == sums.end()) {
            // Only what a block changed moves: a frame it left alone stays where layout puts it
            // meanwhile (a view shown by fading in is often placed after the fade began).
            sums.push_back({view, {view->frame(), view->alpha(), view->translation()}, {}});
            it = sums.end() - 1;
        }
        Sum &sum = *it;
        const QRectF &b = track.to.frame;
        if (track.from.frame != b) {
            if (!sum.frame) {
                sum.frame = true;
                sum.value.frame = sum.last.frame = track.from.frame;
            }
            const QRectF &a = sum.last.frame;
            const QRectF &v = sum.value.frame;
            sum.value.frame = QRectF(v.x() + (b.x() - a.x()) * e, v.y() + (b.y() - a.y()) * e,
                                     v.width() + (b.width() - a.width()) * e, v.height() + (b.height() - a.height()) * e);
            sum.last.frame = b;
        }
        if (track.from.alpha != track.to.alpha) {
            if (!sum.alpha) {
                sum.alpha = true;
                sum.value.alpha = sum.last.alpha = track.from.alpha;
            }
            sum.value.alpha += (track.to.alpha - sum.last.alpha) * e;
            sum.last.alpha = track.to.alpha;
        }
        if (track.from.translation != track.to.translation) {
            if (!sum.translation) {
                sum.translation = true;
                sum.value.translation = sum.last.translation = track.from.translation;
            }
            sum.value.translation += (track.to.translation - sum.last.translation) * e;
            sum.last.translation = track.to.translation;
        }
    }
    for (auto &sum : sums) {
        sum.value.alpha = std::clamp(sum.value.alpha, 0.0, 1.0);
        ViewAnimationCapture::set(sum.view, sum.value);
    }
}

void ViewPropertyAnimator::startAnimation()
{
    if (state_ == State::stopped || running_)
        return;
    if (startObserverSlot && startObserverSlot(shared_from_this())) {
        activate();
        return;
    }
    activate();
    running_ = true;
    const double target = reversed_ ? 0.0 : 1.0;
    if (ViewAnimation::areAnimationsInstant() || duration_ <= 0 || fraction_ == target) {
        fraction_ = target;
        apply(fraction_);
        complete(reversed_ ? ViewAnimatingPosition::start : ViewAnimatingPosition::end);
        return;
    }
    runFromFraction_ = fraction_;
    runStartedAt_ = seconds();
    scheduleTick();
}

void ViewPropertyAnimator::startAnimation(double afterDelay)
{
    if (afterDelay <= 0 || ViewAnimation::areAnimationsInstant()) {
        startAnimation();
        return;
    }
    // The blocks take effect now and the views wait at their starting values.
    activate();
    const unsigned generation = ++generation_;
    // The pending start keeps the animator, as its frames do once it runs.
    dispatch::Queue::main().asyncAfter(afterDelay, [self = shared_from_this(), generation] {
        if (self->generation_ == generation && self->state_ != State::stopped && !self->running_)
            self->startAnimation();
    });
}

void ViewPropertyAnimator::scheduleTick()
{
    const unsigned generation = ++generation_;
    const double target = reversed_ ? 0.0 : 1.0;
    const double elapsed = seconds() - runStartedAt_;
    const double remaining = std::abs(target - runFromFraction_) * duration_ - elapsed;
    // Frames fall on whole frame intervals from the start, so rounding never adds up.
    const double nextFrame = (std::floor(elapsed / frameInterval + 1e-6) + 1) * frameInterval - elapsed;
    const double delay = std::clamp(std::min(remaining, nextFrame), 1e-6, frameInterval);
    // The next frame owns the animator: it runs on with no other owner, and when the clock drops
    // its frame unrun (the program or a test ends mid-way) the animator, its tracks and its
    // completions go with it.
    dispatch::Queue::main().asyncAfter(delay, [self = shared_from_this(), generation] { self->tick(generation); });
}

void ViewPropertyAnimator::tick(unsigned generation)
{
    if (generation != generation_ || !running_)
        return;
    const double elapsed = seconds() - runStartedAt_;
    const double step = duration_ > 0 ? elapsed / duration_ : 1.0;
    const double target = reversed_ ? 0.0 : 1.0;
    double f = reversed_ ? runFromFraction_ - step : runFromFraction_ + step;
    // Done within a microsecond of the end, whatever the rounding of the clock.
    const double left = std::abs(target - runFromFraction_) * duration_ - elapsed;
    const bool done = left <= 1e-6 || (reversed_ ? f <= 0 : f >= 1);
    if (done)
        f = target;
    fraction_ = std::clamp(f, 0.0, 1.0);
    apply(fraction_);
    if (done)
        complete(reversed_ ? ViewAnimatingPosition::start : ViewAnimatingPosition::end);
    else
        scheduleTick();
}

void ViewPropertyAnimator::pauseAnimation()
{
    if (state_ == State::stopped)
        return;
    activate();
    running_ = false;
    // A paused animator stays alive while someone may still resume it; its owner keeps it.
    ++generation_;
}

void ViewPropertyAnimator::setFractionComplete(double fraction)
{
    if (state_ == State::stopped)
        return;
    if (running_)
        pauseAnimation();
    activate();
    scrubbed_ = true;
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    apply(fraction_);
}

void ViewPropertyAnimator::setReversed(bool reversed)
{
    if (reversed == reversed_)
        return;
    reversed_ = reversed;
    if (running_) {
        runFromFraction_ = fraction_;
        runStartedAt_ = seconds();
        scheduleTick();
    }
}

void ViewPropertyAnimator::stopAnimation(bool withoutFinishing)
{
    if (state_ != State::active)
        return;
    running_ = false;
    ++generation_;
    if (withoutFinishing) {
        // The views stay where they are and the animator keeps nothing of what it ran: its
        // owner may keep it, and its blocks and completions often hold that owner.
        state_ = State::inactive;
        blocks_.clear();
        tracks_.clear();
        completions_.clear();
    } else {
        state_ = State::stopped;
    }
}

void ViewPropertyAnimator::finishAnimation(ViewAnimatingPosition position)
{
    if (state_ != State::stopped)
        return;
    if (position == ViewAnimatingPosition::end)
        fraction_ = 1;
    else if (position == ViewAnimatingPosition::start)
        fraction_ = 0;
    apply(fraction_);
    complete(position);
}

void ViewPropertyAnimator::complete(ViewAnimatingPosition position)
{
    const auto keep = shared_from_this();
    running_ = false;
    state_ = State::inactive;
    scrubbed_ = false;
    ++generation_;
    auto completions = std::move(completions_);
    completions_.clear();
    for (auto &c : completions)
        c(position);
}

}  // namespace kit
