#pragma once

#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"

#include <memory>

class TransitionDriver;

// Shows a screen as a panel rising from the bottom over a dimmed window; a pan on the panel
// or a tap on the dim closes it. A screen keeps one for its whole life per kind of panel
// and hands it to the presented controller as its transitioning delegate (custom style).
class PanelTransition : public kit::ViewControllerTransitioningDelegate {
public:
    // The share of the container's height the panel wants.
    explicit PanelTransition(double occupiedScreenHeightFraction);
    PanelTransition() = delete;

    std::shared_ptr<kit::PresentationController> presentationController(const std::shared_ptr<kit::ViewController> &presented,
                                                                        const std::shared_ptr<kit::ViewController> &presenting,
                                                                        const std::shared_ptr<kit::ViewController> &source) override;
    std::shared_ptr<kit::ViewControllerAnimatedTransitioning> animationControllerForPresented(
        const std::shared_ptr<kit::ViewController> &presented, const std::shared_ptr<kit::ViewController> &presenting,
        const std::shared_ptr<kit::ViewController> &source) override;
    std::shared_ptr<kit::ViewControllerAnimatedTransitioning> animationControllerForDismissed(
        const std::shared_ptr<kit::ViewController> &dismissed) override;
    std::shared_ptr<kit::ViewControllerInteractiveTransitioning> interactionControllerForPresentation(
        const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &animator) override;
    std::shared_ptr<kit::ViewControllerInteractiveTransitioning> interactionControllerForDismissal(
        const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &animator) override;

    double occupiedScreenHeightFraction;
    std::shared_ptr<TransitionDriver> driver;
};
