/*
 * Builds the panel's slide and reports its end to the transition context. run() starts the
 * animator at once, while a caller of makeAnimator() starts it itself.
 */
#include "ui/panel/PanelSlide.h"

#include "platform/kit/presentation/TransitionContext.h"
#include "platform/kit/views/View.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

#include <QPointer>

namespace PanelSlide {

std::shared_ptr<kit::ViewPropertyAnimator> makeAnimator(const std::shared_ptr<kit::TransitionContext> &context, bool presenting,
                                                        double duration)
{
    if (!context)
        return nullptr;
    // The arriving view moves when presenting, the leaving one when dismissing.
    const auto key = presenting ? kit::TransitionContextKey::to : kit::TransitionContextKey::from;
    QPointer<kit::View> view = context->view(key);
    const auto controller = context->viewController(key);
    if (!view || !controller)
        return nullptr;
    QRectF target;
    if (presenting) {
        const QRectF final = context->finalFrame(controller);
        // The view is first placed below its goal: with a final top of 300 and a height of 500 it
        // starts at 800 and slides up to 300.
        view->setFrame(final.translated(0, final.height()));
        target = final;
    } else {
        const QRectF start = context->initialFrame(controller);
        target = start.translated(0, start.height());
    }
    auto animator = kit::ViewPropertyAnimator::create(duration, kit::AnimationCurve::easeOut, [view, target] {
        if (view)
            view->setFrame(target);
    });
    // Weak, so the animator's completion does not keep the context alive.
    std::weak_ptr<kit::TransitionContext> weak = context;
    animator->addCompletion([weak](kit::ViewAnimatingPosition) {
        if (const auto c = weak.lock())
            c->completeTransition(!c->transitionWasCancelled());
    });
    return animator;
}

void run(const std::shared_ptr<kit::TransitionContext> &context, bool presenting, double duration)
{
    // Without an animator no completion would fire, so the transition is ended here.
    if (const auto animator = makeAnimator(context, presenting, duration))
        animator->startAnimation();
    else if (context)
        context->completeTransition(!context->transitionWasCancelled());
}

}  // namespace PanelSlide
