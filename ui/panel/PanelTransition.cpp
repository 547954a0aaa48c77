/*
 * Supplies the kit with the parts of a panel transition: a presentation controller, the slide
 * animations and an interaction driver. presentationController() links the driver to the presented
 * screen and also hands it to the presentation controller. Both interaction methods return that
 * same driver, so presenting and dismissing share its state, while animations are made anew at
 * each request.
 */
#include "ui/panel/PanelTransition.h"

#include "ui/panel/DimmPresentationController.h"
#include "ui/panel/DismissAnimation.h"
#include "ui/panel/PresentAnimation.h"
#include "ui/panel/TransitionDriver.h"

// The driver is created once and reused for later presentations.
PanelTransition::PanelTransition(double occupiedScreenHeightFraction)
    : occupiedScreenHeightFraction(occupiedScreenHeightFraction), driver(std::make_shared<TransitionDriver>())
{
}

std::shared_ptr<kit::PresentationController> PanelTransition::presentationController(const std::shared_ptr<kit::ViewController> &presented,
                                                                                     const std::shared_ptr<kit::ViewController> &presenting,
                                                                                     const std::shared_ptr<kit::ViewController> &source)
{
    // Linked on each presentation, because the reused driver may meet a different screen.
    driver->link(presented);
    // The source stands in when there is no presenting controller.
    auto controller = std::make_shared<DimmPresentationController>(presented, presenting ? presenting : source);
    // Both values are set before the controller is returned, so they are in place before the kit
    // receives it.
    controller->occupiedScreenHeightFraction = occupiedScreenHeightFraction;
    controller->driver = driver;
    return controller;
}

std::shared_ptr<kit::ViewControllerAnimatedTransitioning> PanelTransition::animationControllerForPresented(
    const std::shared_ptr<kit::ViewController> &, const std::shared_ptr<kit::ViewController> &, const std::shared_ptr<kit::ViewController> &)
{
    return std::make_shared<PresentAnimation>();
}

std::shared_ptr<kit::ViewControllerAnimatedTransitioning> PanelTransition::animationControllerForDismissed(
    const std::shared_ptr<kit::ViewController> &)
{
    return std::make_shared<DismissAnimation>();
}

std::shared_ptr<kit::ViewControllerInteractiveTransitioning> PanelTransition::interactionControllerForPresentation(
    const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &)
{
    return driver;
}

std::shared_ptr<kit::ViewControllerInteractiveTransitioning> PanelTransition::interactionControllerForDismissal(
    const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &)
{
    return driver;
}
