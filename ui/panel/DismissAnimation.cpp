/*
 * Both entry points give the shared slide the dismissing direction and this object's duration:
 * animateTransition() starts it, while interruptibleAnimator() leaves starting to the caller.
 */
#include "ui/panel/DismissAnimation.h"

#include "ui/panel/PanelSlide.h"

double DismissAnimation::transitionDuration(const std::shared_ptr<kit::TransitionContext> &)
{
    return duration;
}

void DismissAnimation::animateTransition(const std::shared_ptr<kit::TransitionContext> &context)
{
    PanelSlide::run(context, false, duration);
}

std::shared_ptr<kit::ViewPropertyAnimator> DismissAnimation::interruptibleAnimator(const std::shared_ptr<kit::TransitionContext> &context)
{
    return PanelSlide::makeAnimator(context, false, duration);
}
