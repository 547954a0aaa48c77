#pragma once

#include "platform/kit/presentation/ModalPresentationStyle.h"
#include "platform/kit/views/View.h"

#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

namespace kit {

class View;
class ViewController;
class ViewControllerAnimatedTransitioning;
class ViewPropertyAnimator;

enum class TransitionContextKey { from, to };

// What an animator needs to know about one presentation or dismissal, and how it says
// the transition is over. The animators a transition starts are gathered here so that
// an interactive transition can pause, scrub, finish or reverse them together.
class TransitionContext : public std::enable_shared_from_this<TransitionContext> {
public:
    struct Setup {
        View *containerView = nullptr;
        std::shared_ptr<ViewController> from, to;
        // Views an animator may move; empty where the presentation leaves a view alone.
        View *fromView = nullptr;
        View *toView = nullptr;
        QRectF fromInitialFrame, fromFinalFrame, toInitialFrame, toFinalFrame;
        bool animated = true;
        ModalPresentationStyle presentationStyle = ModalPresentationStyle::fullScreen;
        std::shared_ptr<ViewControllerAnimatedTransitioning> animationController;
    };
    explicit TransitionContext(Setup setup);

    View *containerView() const { return container_; }
    std::shared_ptr<ViewController> viewController(TransitionContextKey key) const;
    View *view(TransitionContextKey key) const;
    QRectF initialFrame(const std::shared_ptr<ViewController> &viewController) const;
    QRectF finalFrame(const std::shared_ptr<ViewController> &viewController) const;
    bool isAnimated() const { return setup_.animated; }
    bool isInteractive() const { return interactive_; }
    bool transitionWasCancelled() const { return cancelled_; }
    ModalPresentationStyle presentationStyle() const { return setup_.presentationStyle; }
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationController() const { return setup_.animationController; }
    double transitionDuration();

    // Ends the transition; only the first call counts.
    void completeTransition(bool didComplete);
    bool isComplete() const { return complete_; }

    // Reports from the interactive driver.
    void updateInteractiveTransition(double percentComplete);
    void pauseInteractiveTransition();
    void finishInteractiveTransition();
    void cancelInteractiveTransition();
    double percentComplete() const;

    // Kit-internal.
    void setCompletionHandler(std::function<void(bool)> handler) { onComplete_ = std::move(handler); }
    void setInteractive(bool interactive) { interactive_ = interactive; }
    // Takes an animator into the group; it runs or waits as the group does.
    void adoptAnimator(const std::shared_ptr<ViewPropertyAnimator> &animator, bool alreadyStarted);
    void pauseAnimators();
    void setAnimatorsFraction(double fraction);
    void resumeAnimators(bool reversed);
    bool isPaused() const { return paused_; }
    // Runs `block` so that every animator it starts joins this transition; with
    // `hold` they wait, paused at their start.
    void captureAnimators(const std::function<void()> &block, bool hold);

private:
    Setup setup_;
    QPointer<View> container_;
    bool interactive_ = false;
    bool cancelled_ = false;
    bool complete_ = false;
    bool paused_ = false;
    double percent_ = 0;
    std::vector<std::shared_ptr<ViewPropertyAnimator>> animators_;
    std::function<void(bool)> onComplete_;
};

using TransitionContextPtr = std::shared_ptr<TransitionContext>;

}  // namespace kit
