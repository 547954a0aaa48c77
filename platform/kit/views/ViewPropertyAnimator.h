#pragma once

#include "platform/kit/views/AnimationCurve.h"
#include "platform/kit/views/ViewAnimationCapture.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

class View;

// Animates what its animation blocks change on views (frame, alpha, translation) over a
// duration, stepped on the dispatch clock. A block runs once, when the animator first
// becomes active; the changes it made are rewound and then played from start to end.
// Other changes a block makes (colours, texts) take effect at once. While it runs (or waits
// out a start delay) its next step on the clock keeps it alive.
class ViewPropertyAnimator : public std::enable_shared_from_this<ViewPropertyAnimator> {
public:
    enum class State { inactive = 0, active = 1, stopped = 2 };
    using Completion = std::function<void(ViewAnimatingPosition)>;

    static std::shared_ptr<ViewPropertyAnimator> create(double duration, AnimationCurve curve,
                                                        std::function<void()> animations = nullptr);
    // A spring that settles within the duration; a ratio below 1 overshoots.
    static std::shared_ptr<ViewPropertyAnimator> createSpring(double duration, double dampingRatio,
                                                              std::function<void()> animations = nullptr);
    ~ViewPropertyAnimator();
    ViewPropertyAnimator(const ViewPropertyAnimator &) = delete;
    ViewPropertyAnimator &operator=(const ViewPropertyAnimator &) = delete;

    // A block added with a delay factor starts after that share of the duration.
    void addAnimations(std::function<void()> animations, double delayFactor = 0);
    void addCompletion(Completion completion);

    void startAnimation();
    void startAnimation(double afterDelay);
    void pauseAnimation();
    // Without finishing: stays where it is, no completion, and its blocks and completions are
    // let go. Otherwise the animator is stopped and waits for finishAnimation.
    void stopAnimation(bool withoutFinishing);
    void finishAnimation(ViewAnimatingPosition position);

    double duration() const { return duration_; }
    AnimationCurve curve() const { return curve_; }
    State state() const { return state_; }
    bool isRunning() const { return running_; }
    double fractionComplete() const { return fraction_; }
    // Moves a paused (or inactive) animator to that point; it becomes active and paused.
    // Scrubbed values follow the fraction linearly, whatever the curve.
    void setFractionComplete(double fraction);
    bool isReversed() const { return reversed_; }
    void setReversed(bool reversed);
    bool isInterruptible() const { return true; }

    // Animators started on this thread while an observer is set are handed to it (the
    // transition machinery steers the animators an animation starts); when it answers
    // true the animator becomes active but waits, paused, instead of running.
    static void setStartObserver(std::function<bool(const std::shared_ptr<ViewPropertyAnimator> &)> observer);
    static std::function<bool(const std::shared_ptr<ViewPropertyAnimator> &)> startObserver();

private:
    struct Track {
        QPointer<View> view;
        ViewAnimationCapture::Values from, to;
        double delay = 0;
    };
    struct Block {
        std::function<void()> animations;
        double delay = 0;
        bool captured = false;
    };

    ViewPropertyAnimator(double duration, AnimationCurve curve, std::optional<double> damping);
    void activate();
    void captureBlocks();
    void apply(double fraction);
    void scheduleTick();
    void tick(unsigned generation);
    void complete(ViewAnimatingPosition position);
    double eased(double t) const;

    double duration_;
    AnimationCurve curve_;
    std::optional<double> damping_;
    State state_ = State::inactive;
    bool running_ = false;
    bool reversed_ = false;
    bool scrubbed_ = false;
    double fraction_ = 0;
    double runFromFraction_ = 0;
    double runStartedAt_ = 0;  // seconds on the dispatch clock
    unsigned generation_ = 0;
    std::vector<Block> blocks_;
    std::vector<Track> tracks_;
    std::vector<Completion> completions_;
};

using ViewPropertyAnimatorPtr = std::shared_ptr<ViewPropertyAnimator>;

}  // namespace kit
