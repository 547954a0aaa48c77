/*
 * Turns one-call animations into property animators that the caller never has to hold. The timed
 * and spring forms each build an animator and pass it to run(), which attaches the completion and
 * starts it; while it runs, its next scheduled step keeps it alive. A process-wide flag, read when
 * an animation starts, decides whether it plays over time or jumps to its end.
 */
#include "platform/kit/views/ViewAnimation.h"

#include "platform/dispatch/Queue.h"
#include "platform/kit/views/ViewAnimationCapture.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

#include <atomic>

namespace kit {
namespace {
std::atomic<bool> instantAnimations{false};

void run(std::shared_ptr<ViewPropertyAnimator> animator, double delay, std::function<void(bool)> completion)
{
    // Attached before the start, because an instant or zero-length animation can complete inside
    // startAnimation(), and a completion added after that would not be called.
    if (completion)
        animator->addCompletion([completion](ViewAnimatingPosition p) { completion(p == ViewAnimatingPosition::end); });
    animator->startAnimation(delay);
}
}  // namespace

void ViewAnimation::animate(double duration, std::function<void()> animations, std::function<void(bool)> completion)
{
    animate(duration, 0, AnimationCurve::easeInOut, std::move(animations), std::move(completion));
}

void ViewAnimation::animate(double duration, double delay, AnimationCurve curve, std::function<void()> animations,
                            std::function<void(bool)> completion)
{
    run(ViewPropertyAnimator::create(duration, curve, std::move(animations)), delay, std::move(completion));
}

void ViewAnimation::animateWithSpring(double duration, double delay, double dampingRatio, std::function<void()> animations,
                                      std::function<void(bool)> completion)
{
    run(ViewPropertyAnimator::createSpring(duration, dampingRatio, std::move(animations)), delay, std::move(completion));
}

void ViewAnimation::performWithoutAnimation(const std::function<void()> &block)
{
    if (block)
        ViewAnimationCapture::withoutAnimation(block);
}

bool ViewAnimation::areAnimationsInstant()
{
    return instantAnimations.load();
}

void ViewAnimation::setAnimationsInstant(bool instant)
{
    instantAnimations.store(instant);
}

ScopedInstantAnimations::ScopedInstantAnimations(bool instant)
    : previous_(ViewAnimation::areAnimationsInstant())
{
    ViewAnimation::setAnimationsInstant(instant);
}

ScopedInstantAnimations::~ScopedInstantAnimations()
{
    // Scopes nest: with true outside and false inside, the end of the inner one brings back true.
    ViewAnimation::setAnimationsInstant(previous_);
}

}  // namespace kit
