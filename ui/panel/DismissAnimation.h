#pragma once

#include "platform/kit/presentation/ViewControllerAnimatedTransitioning.h"

// Slides the panel down out of its place.
class DismissAnimation : public kit::ViewControllerAnimatedTransitioning {
public:
    double transitionDuration(const std::shared_ptr<kit::TransitionContext> &context) override;
    void animateTransition(const std::shared_ptr<kit::TransitionContext> &context) override;
    // A new animator at every call, not started.
    std::shared_ptr<kit::ViewPropertyAnimator> interruptibleAnimator(const std::shared_ptr<kit::TransitionContext> &context) override;

    double duration = 0.3;
};
