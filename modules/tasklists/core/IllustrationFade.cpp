/*
 * Fades the empty-state container in or out together with the bar's title stack. The container's
 * hidden flag tells whether the picture is shown, and a call that asks for the state it is already
 * in returns early.
 */
#include "modules/tasklists/core/IllustrationFade.h"

#include "platform/kit/views/StackView.h"
#include "platform/kit/views/View.h"
#include "platform/kit/views/ViewAnimation.h"

#include <QPointer>

namespace IllustrationFade {

void apply(kit::View *containerView, kit::StackView *stackView, const kit::LayoutConstraintPtr &stackCenterY,
           const kit::LayoutConstraintPtr &barHeight, bool show, bool animated)
{
    // Without animation the same path runs with length 0, so the end state is the same.
    const double length = animated ? duration : 0;
    // QPointer turns null when its view is destroyed, so a callback that runs later skips a view
    // that is gone.
    QPointer<kit::View> container = containerView;
    QPointer<kit::StackView> stack = stackView;
    if (!container)
        return;
    if (show) {
        if (!container->isHidden())
            return;
        container->setAlpha(0);
        container->setHidden(false);
        if (stack)
            stack->setAlpha(0);
        // Centred while the stack is still transparent, so the jump isn't seen.
        if (stackCenterY)
            stackCenterY->setConstant(0);
        kit::ViewAnimation::animate(length, [container, stack] {
            if (container)
                container->setAlpha(1);
            if (stack)
                stack->setAlpha(1);
        });
        return;
    }
    if (container->isHidden())
        return;
    // Weak, so that a running animation doesn't keep the constraints alive.
    std::weak_ptr<kit::LayoutConstraint> centerY = stackCenterY;
    std::weak_ptr<kit::LayoutConstraint> height = barHeight;
    kit::ViewAnimation::animate(
        length,
        [container, stack] {
            if (container)
                container->setAlpha(0);
            if (stack)
                stack->setAlpha(0);
        },
        [container, stack, centerY, height](bool) {
            if (container)
                container->setHidden(true);
            if (stack)
                stack->setAlpha(1);
            const auto c = centerY.lock();
            const auto h = height.lock();
            // Moved only after the fade, when the stack leaves the centre: with a bar of 56 its
            // centre goes from 28 to 84, below the bar's edge.
            if (c && h)
                c->setConstant(h->constant());
        });
}

}  // namespace IllustrationFade
