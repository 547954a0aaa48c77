/*
 * Defines the questions a custom presentation can answer: which presentation controller to use,
 * which object animates each direction, and which object drives it interactively. Each default
 * returns null, so an implementation overrides only what it wants to change. ViewController keeps
 * its delegate through a weak pointer, so someone else must own the delegate for as long as it is
 * needed.
 */
#pragma once

#include <memory>

namespace kit {

// Forward declarations are enough here, since a shared_ptr to an incomplete type can be passed and
// returned empty.
class PresentationController;
class ViewController;
class ViewControllerAnimatedTransitioning;
class ViewControllerInteractiveTransitioning;

// Supplies the pieces of a custom presentation. Every answer may be empty: the kit
// then uses its own.
class ViewControllerTransitioningDelegate {
public:
    virtual ~ViewControllerTransitioningDelegate() = default;

    virtual std::shared_ptr<PresentationController> presentationController(const std::shared_ptr<ViewController> &presented,
                                                                           const std::shared_ptr<ViewController> &presenting,
                                                                           const std::shared_ptr<ViewController> &source)
    {
        (void)presented, (void)presenting, (void)source;
        return nullptr;
    }
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresented(
        const std::shared_ptr<ViewController> &presented, const std::shared_ptr<ViewController> &presenting,
        const std::shared_ptr<ViewController> &source)
    {
        (void)presented, (void)presenting, (void)source;
        return nullptr;
    }
    // Asked separately from presenting, so the two directions can use different animations.
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissed(
        const std::shared_ptr<ViewController> &dismissed)
    {
        (void)dismissed;
        return nullptr;
    }
    // Receives the animator, so the answer can depend on which animation would be driven.
    virtual std::shared_ptr<ViewControllerInteractiveTransitioning> interactionControllerForPresentation(
        const std::shared_ptr<ViewControllerAnimatedTransitioning> &animator)
    {
        (void)animator;
        return nullptr;
    }
    virtual std::shared_ptr<ViewControllerInteractiveTransitioning> interactionControllerForDismissal(
        const std::shared_ptr<ViewControllerAnimatedTransitioning> &animator)
    {
        (void)animator;
        return nullptr;
    }
};

}  // namespace kit
