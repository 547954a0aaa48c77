/*
 * Holds the controllers, views and frames of one transition and steers its property animators
 * together, so that it can be paused, scrubbed and resumed. Animators enter through adoptAnimator
 * or captureAnimators, and the pause, fraction and resume methods act on the whole list.
 * completeTransition ends the transition once, after which those controls do nothing. The object
 * must be owned by a shared_ptr, since it hands out references to itself.
 */
#include "platform/kit/presentation/TransitionContext.h"

#include "platform/kit/views/View.h"
#include "platform/kit/presentation/ViewControllerAnimatedTransitioning.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

#include <algorithm>

namespace kit {

// The container is read from setup_, because the parameter has already been moved from.
TransitionContext::TransitionContext(Setup setup)
    : setup_(std::move(setup))
    , container_(setup_.containerView)
{
}

std::shared_ptr<ViewController> TransitionContext::viewController(TransitionContextKey key) const
{
    return key == TransitionContextKey::from ? setup_.from : setup_.to;
}

View *TransitionContext::view(TransitionContextKey key) const
{
    return key == TransitionContextKey::from ? setup_.fromView : setup_.toView;
}

QRectF TransitionContext::initialFrame(const std::shared_ptr<ViewController> &vc) const
{
    // The null test keeps a null argument from matching an absent controller. A controller outside
    // this transition gets an empty rectangle.
    if (vc && vc == setup_.from)
        return setup_.fromInitialFrame;
    if (vc && vc == setup_.to)
        return setup_.toInitialFrame;
    return {};
}

QRectF TransitionContext::finalFrame(const std::shared_ptr<ViewController> &vc) const
{
    if (vc && vc == setup_.from)
        return setup_.fromFinalFrame;
    if (vc && vc == setup_.to)
        return setup_.toFinalFrame;
    return {};
}

double TransitionContext::transitionDuration()
{
    if (!setup_.animated)
        return 0;
    return setup_.animationController ? setup_.animationController->transitionDuration(shared_from_this()) : 0;
}

void TransitionContext::completeTransition(bool didComplete)
{
    // Only the first call counts. The flag is set before the handler runs, so a nested call from
    // inside it returns here.
    if (complete_)
        return;
    complete_ = true;
    paused_ = false;
    // The handler may drop the last outside reference, so this one keeps the object alive until
    // the method returns.
    auto keep = shared_from_this();
    auto handler = std::move(onComplete_);
    onComplete_ = nullptr;
    if (handler)
        handler(didComplete);
}

void TransitionContext::updateInteractiveTransition(double percentComplete)
{
    // Records the progress only; setAnimatorsFraction is the call that also moves the animators.
    percent_ = std::clamp(percentComplete, 0.0, 1.0);
}

void TransitionContext::pauseInteractiveTransition()
{
    interactive_ = true;
}

void TransitionContext::finishInteractiveTransition()
{
    cancelled_ = false;
}

void TransitionContext::cancelInteractiveTransition()
{
    cancelled_ = true;
}

double TransitionContext::percentComplete() const
{
    // The first animator speaks for all of them, and the recorded value is used when there is
    // none.
    for (const auto &a : animators_) {
        if (a)
            return a->fractionComplete();
    }
    return percent_;
}

void TransitionContext::adoptAnimator(const std::shared_ptr<ViewPropertyAnimator> &animator, bool alreadyStarted)
{
    if (!animator || std::find(animators_.begin(), animators_.end(), animator) != animators_.end())
        return;
    animators_.push_back(animator);
    if (complete_)
        return;
    // An animator that joins during a pause is not started; it is set to the progress
    // percentComplete reports.
    if (paused_) {
        animator->setFractionComplete(percentComplete());
    } else if (!alreadyStarted) {
        animator->startAnimation();
    }
}

void TransitionContext::pauseAnimators()
{
    if (complete_)
        return;
    paused_ = true;
    // Walks a copy, so a change to animators_ during these calls cannot invalidate the loop.
    const auto list = animators_;
    for (const auto &a : list)
        a->pauseAnimation();
}

void TransitionContext::setAnimatorsFraction(double fraction)
{
    if (complete_)
        return;
    percent_ = std::clamp(fraction, 0.0, 1.0);
    const auto list = animators_;
    for (const auto &a : list)
        a->setFractionComplete(percent_);
}

void TransitionContext::resumeAnimators(bool reversed)
{
    if (complete_)
        return;
    paused_ = false;
    const auto list = animators_;
    // The first animator's completion ends the transition; the others must have
    // reached their end by then, so they are resumed first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        (*it)->setReversed(reversed);
        (*it)->startAnimation();
    }
}

// Records animators that start while the block runs by installing a start observer for its
// duration. With hold set, the context already counts as paused when the block begins. Putting the
// previous observer back afterwards lets captures nest.
void TransitionContext::captureAnimators(const std::function<void()> &block, bool hold)
{
    auto previous = ViewPropertyAnimator::startObserver();
    std::weak_ptr<TransitionContext> weak = weak_from_this();
    if (hold)
        paused_ = true;
    ViewPropertyAnimator::setStartObserver([weak, hold](const std::shared_ptr<ViewPropertyAnimator> &a) {
        auto self = weak.lock();
        if (!self)
            return false;
        if (std::find(self->animators_.begin(), self->animators_.end(), a) == self->animators_.end())
            self->animators_.push_back(a);
        return hold;
    });
    block();
    ViewPropertyAnimator::setStartObserver(previous);
}

}  // namespace kit
