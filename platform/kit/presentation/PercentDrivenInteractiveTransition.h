#pragma once

#include "platform/kit/presentation/ViewControllerInteractiveTransitioning.h"

#include <memory>

namespace kit {

class TransitionContext;

// An interactive transition steered by a percentage: the transition's animators are
// paused, moved to the percentage, and finally run on to the end or back to the start.
// With wantsInteractiveStart false the transition first runs by itself until paused.
class PercentDrivenInteractiveTransition : public ViewControllerInteractiveTransitioning {
public:
    void startInteractiveTransition(const std::shared_ptr<TransitionContext> &context) override;
    bool wantsInteractiveStart() const override { return wantsInteractiveStart_; }
    void setWantsInteractiveStart(bool wants) { wantsInteractiveStart_ = wants; }

    // 0 while no transition runs.
    double percentComplete() const;
    double duration() const;

    void pauseInteractiveTransition();
    void updateInteractiveTransition(double percentComplete);
    void finishInteractiveTransition();
    void cancelInteractiveTransition();

protected:
    std::shared_ptr<TransitionContext> activeContext() const;

private:
    std::weak_ptr<TransitionContext> context_;
    bool wantsInteractiveStart_ = true;
};

}  // namespace kit
