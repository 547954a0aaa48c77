/*
 * Both the plain and the interruptible form of the transition go to PanelSlide with the same
 * arguments, so each gets the duration that transitionDuration reports.
 */
#include "ui/panel/PresentAnimation.h"

#include "ui/panel/PanelSlide.h"

double PresentAnimation::transitionDuration(const std::shared_ptr<kit::TransitionContext> &)
{
    return duration;
}

void PresentAnimation::animateTransition(const std::shared_ptr<kit::TransitionContext> &context)
{
    PanelSlide::run(context, true, duration);
}

std::shared_ptr<kit::ViewPropertyAnimator> PresentAnimation::interruptibleAnimator(const std::shared_ptr<kit::TransitionContext> &context)
{
    return PanelSlide::makeAnimator(context, true, duration);
}
