#pragma once

#include "platform/kit/views/AnimationCurve.h"

#include <functional>

namespace kit {

// Animate blocks: what the block changes on views moves there over the duration (see
// ViewPropertyAnimator); the completion hears true when the animation ran to its end.
// With animations instant (tests), a block takes effect and completes at once.
class ViewAnimation {
public:
    static void animate(double duration, std::function<void()> animations, std::function<void(bool)> completion = nullptr);
    static void animate(double duration, double delay, AnimationCurve curve, std::function<void()> animations,
                        std::function<void(bool)> completion = nullptr);
    static void animateWithSpring(double duration, double delay, double dampingRatio, std::function<void()> animations,
                                  std::function<void(bool)> completion = nullptr);
    // Runs the block with no animation, even inside another animation's block.
    static void performWithoutAnimation(const std::function<void()> &block);

    static bool areAnimationsInstant();
    static void setAnimationsInstant(bool instant);
};

// Makes every animation instant for the life of the object (tests).
class ScopedInstantAnimations {
public:
    explicit ScopedInstantAnimations(bool instant = true);
    ~ScopedInstantAnimations();
    ScopedInstantAnimations(const ScopedInstantAnimations &) = delete;
    ScopedInstantAnimations &operator=(const ScopedInstantAnimations &) = delete;

private:
    bool previous_;
};

}  // namespace kit
