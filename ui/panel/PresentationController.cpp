/*
 * Puts the presented view into the container, sizes it against the bottom edge and keeps the
 * driver's direction in step with the presentation. The frame is worked out anew from the
 * container's bounds at each layout pass, so the panel follows a resized container. The direction
 * is present while the panel opens and turns to dismiss once the presentation has completed.
 */
#include "ui/panel/PresentationController.h"

#include "platform/kit/application/Device.h"
#include "platform/kit/views/View.h"
#include "ui/panel/TransitionDriver.h"

#include <algorithm>

PresentationController::PresentationController(const std::shared_ptr<kit::ViewController> &presented,
                                               const std::shared_ptr<kit::ViewController> &presenting)
    : kit::PresentationController(presented, presenting)
{
}

QRectF PresentationController::panelFrame(const QRectF &bounds, double occupiedScreenHeightFraction)
{
    // At a fraction of 0.5, bounds 1000 high give 500, while bounds 600 high give 300, raised to
    // 380.
    double height = std::max(bounds.height() * occupiedScreenHeightFraction, minimumHeight);
    // In bounds 300 high the pad keeps 380, which puts the top at -80; other idioms cut it to 300,
    // with the top at 0.
    if (kit::Device::current().userInterfaceIdiom() != kit::UserInterfaceIdiom::pad)
        height = std::min(height, bounds.height());
    return QRectF(0, bounds.height() - height, bounds.width(), height);
}

QRectF PresentationController::frameOfPresentedViewInContainerView() const
{
    // No container, no place yet.
    if (!containerView())
        return {};
    return panelFrame(containerView()->bounds(), occupiedScreenHeightFraction);
}

void PresentationController::presentationTransitionWillBegin()
{
    kit::PresentationController::presentationTransitionWillBegin();
    // Every presentation starts under the presentation rules, also one after an earlier
    // dismissal through the same driver.
    if (driver)
        driver->direction = TransitionDirection::present;
    if (containerView())
        if (kit::View *view = presentedView())
            containerView()->addSubview(view);
}

void PresentationController::containerViewDidLayoutSubviews()
{
    kit::PresentationController::containerViewDidLayoutSubviews();
    if (kit::View *view = presentedView())
        view->setFrame(frameOfPresentedViewInContainerView());
}

void PresentationController::presentationTransitionDidEnd(bool completed)
{
    kit::PresentationController::presentationTransitionDidEnd(completed);
    // A cancelled presentation leaves the direction at present.
    if (completed && driver)
        driver->direction = TransitionDirection::dismiss;
}
