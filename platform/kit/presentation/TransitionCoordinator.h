#pragma once

#include "platform/kit/presentation/TransitionContext.h"

#include <functional>
#include <memory>
#include <vector>

namespace kit {

class ViewController;

// Lets code run its own animations alongside a running presentation or dismissal, and
// hear when it ends.
class TransitionCoordinator : public std::enable_shared_from_this<TransitionCoordinator> {
public:
    using Block = std::function<void(const TransitionCoordinator &)>;

    explicit TransitionCoordinator(std::shared_ptr<TransitionContext> context);

    // The animation joins the transition (paused and steered with it when interactive).
    bool animateAlongsideTransition(Block animation, Block completion = nullptr);

    bool isAnimated() const { return context_->isAnimated(); }
    bool isInteractive() const { return context_->isInteractive(); }
    bool isCancelled() const { return context_->transitionWasCancelled(); }
    double transitionDuration() const { return context_->transitionDuration(); }
    double percentComplete() const { return context_->percentComplete(); }
    View *containerView() const { return context_->containerView(); }
    std::shared_ptr<ViewController> viewController(TransitionContextKey key) const { return context_->viewController(key); }
    View *view(TransitionContextKey key) const { return context_->view(key); }

    // Kit-internal: the transition's own animation has been started / has ended.
    void transitionStarted();
    void transitionEnded();
    // The coordinator `vc` (or an ancestor) answers while the transition runs.
    static void registerFor(const ViewController *vc, const std::shared_ptr<TransitionCoordinator> &coordinator);
    static void unregisterFor(const ViewController *vc, const TransitionCoordinator *coordinator);
    static std::shared_ptr<TransitionCoordinator> lookup(const ViewController *vc);

private:
    void runAlongside(Block animation);

    std::shared_ptr<TransitionContext> context_;
    bool started_ = false;
    bool ended_ = false;
    std::vector<Block> pending_;
    std::vector<Block> completions_;
};

using TransitionCoordinatorPtr = std::shared_ptr<TransitionCoordinator>;

}  // namespace kit
