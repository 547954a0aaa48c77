/*
 * Connects an interactive transition to its animators through a shared context. Starting stores
 * the context weakly and runs the animation inside captureAnimators; later pause, update, finish
 * and cancel calls each look the context up again, tell it first, then act on the animators.
 * Before a start, or once the context is complete or gone, those calls do nothing.
 */
#include "platform/kit/presentation/PercentDrivenInteractiveTransition.h"

#include "platform/kit/presentation/TransitionContext.h"
#include "platform/kit/presentation/ViewControllerAnimatedTransitioning.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

#include <algorithm>

namespace kit {

void PercentDrivenInteractiveTransition::startInteractiveTransition(const std::shared_ptr<TransitionContext> &context)
{
    if (!context)
        return;
    context_ = context;
    const bool interactive = wantsInteractiveStart();
    context->setInteractive(interactive);
    auto animation = context->animationController();
    // With no animation controller there is nothing to steer, so the transition completes at once
    // as successful.
    if (!animation) {
        context->completeTransition(true);
        return;
    }
    // An interruptible animator takes precedence; animateTransition is called only when there is
    // none.
    if (auto animator = animation->interruptibleAnimator(context)) {
        if (interactive) {
            context->captureAnimators([&] { animator->startAnimation(); }, true);
        } else {
            context->captureAnimators([&] { animator->startAnimation(); }, false);
        }
        return;
    }
    context->captureAnimators([&] { animation->animateTransition(context); }, interactive);
}

std::shared_ptr<TransitionContext> PercentDrivenInteractiveTransition::activeContext() const
{
    auto c = context_.lock();
    // A context that still exists but has completed counts as none, so late calls cannot touch an
    // ended transition.
    return c && !c->isComplete() ? c : nullptr;
}

double PercentDrivenInteractiveTransition::percentComplete() const
{
    auto c = activeContext();
    return c ? c->percentComplete() : 0.0;
}

double PercentDrivenInteractiveTransition::duration() const
{
    auto c = activeContext();
    return c ? c->transitionDuration() : 0.0;
}

void PercentDrivenInteractiveTransition::pauseInteractiveTransition()
{
    if (auto c = activeContext()) {
        c->pauseInteractiveTransition();
        c->pauseAnimators();
    }
}

void PercentDrivenInteractiveTransition::updateInteractiveTransition(double percent)
{
    if (auto c = activeContext()) {
        c->updateInteractiveTransition(percent);
        // Only the animators get the clamped value: for 1.2 the context receives 1.2 and the
        // animators 1.0.
        c->setAnimatorsFraction(std::clamp(percent, 0.0, 1.0));
    }
}

void PercentDrivenInteractiveTransition::finishInteractiveTransition()
{
    if (auto c = activeContext()) {
        c->finishInteractiveTransition();
        c->resumeAnimators(false);
    }
}

void PercentDrivenInteractiveTransition::cancelInteractiveTransition()
{
    if (auto c = activeContext()) {
        c->cancelInteractiveTransition();
        c->resumeAnimators(true);
    }
}

}  // namespace kit
