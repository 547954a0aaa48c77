#pragma once

#include <memory>

namespace kit {

class TransitionContext;
class ViewPropertyAnimator;

// Animates one presentation or dismissal; ends it with context.completeTransition.
class ViewControllerAnimatedTransitioning {
public:
    virtual ~ViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(const std::shared_ptr<TransitionContext> &context) = 0;
    virtual void animateTransition(const std::shared_ptr<TransitionContext> &context) = 0;
    // An animator (not started) that an interactive transition can scrub; none by default.
    virtual std::shared_ptr<ViewPropertyAnimator> interruptibleAnimator(const std::shared_ptr<TransitionContext> &context)
    {
        (void)context;
        return nullptr;
    }
    virtual void animationEnded(bool transitionCompleted) { (void)transitionCompleted; }
};

}  // namespace kit
