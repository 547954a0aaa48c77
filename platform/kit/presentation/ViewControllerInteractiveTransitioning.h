#pragma once

#include <memory>

namespace kit {

class TransitionContext;

// Drives a transition by hand (a gesture) instead of letting it run by itself.
class ViewControllerInteractiveTransitioning {
public:
    virtual ~ViewControllerInteractiveTransitioning() = default;
    virtual void startInteractiveTransition(const std::shared_ptr<TransitionContext> &context) = 0;
    virtual bool wantsInteractiveStart() const { return true; }
};

}  // namespace kit
