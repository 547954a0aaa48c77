#include "ui/panel/TransitionDriver.h"

#include "platform/kit/controls/PanGestureRecognizer.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/panel/PanGestureProjection.h"

using State = kit::GestureRecognizer::State;

void TransitionDriver::link(const std::shared_ptr<kit::ViewController> &controller)
{
    presentedController = controller;
    // A recognizer left on a view presented again would steer the transition a second time.
    if (panRecognizer) {
        panRecognizer->removeFromView();
        panRecognizer->deleteLater();
    }
    if (!controller)
        return;
    std::weak_ptr<TransitionDriver> weak = weak_from_this();
    auto *recognizer = new kit::PanGestureRecognizer([weak](kit::GestureRecognizer &r) {
        if (auto self = weak.lock())
            self->handle(static_cast<kit::PanGestureRecognizer &>(r));
    });
    panRecognizer = recognizer;
    recognizer->addToView(controller->view());
}

bool TransitionDriver::wantsInteractiveStart() const
{
    return direction == TransitionDirection::dismiss && panRecognizer && panRecognizer->state() == State::began;
}

void TransitionDriver::handle(kit::PanGestureRecognizer &recognizer)
{
    if (direction == TransitionDirection::present)
        handlePresentation(recognizer);
    else
        handleDismiss(recognizer);
}

void TransitionDriver::handlePresentation(kit::PanGestureRecognizer &recognizer)
{
    steer(recognizer, TransitionDirection::present);
}

void TransitionDriver::handleDismiss(kit::PanGestureRecognizer &recognizer)
{
    steer(recognizer, TransitionDirection::dismiss);
}

void TransitionDriver::steer(kit::PanGestureRecognizer &recognizer, TransitionDirection driving)
{
    // A released panel has no height to steer by.
    const auto presented = presentedController.lock();
    if (!presented)
        return;
    const bool dismissing = driving == TransitionDirection::dismiss;
    const double height = presented->view()->frame().height();
    switch (recognizer.state()) {
    case State::began:
        pauseInteractiveTransition();
        // Nothing runs yet: this pan starts the dismissal, which asks us to drive it.
        if (dismissing && percentComplete() == 0)
            presented->dismiss(true);
        break;
    case State::changed: {
        // Dragging down advances a dismissal and takes back a presentation.
        const double dy = recognizer.translation(recognizer.view()).y();
        recognizer.setTranslation(QPointF(), recognizer.view());
        if (height > 0)
            updateInteractiveTransition(percentComplete() + (dismissing ? dy : -dy) / height);
        break;
    }
    case State::ended:
    case State::cancelled: {
        // Strictly past half the panel ends closed: a dismissal finishes, a presentation is undone.
        const bool closes = PanGestureProjection::projectedEndLocation(recognizer).y() > height * 0.5;
        if (closes == dismissing)
            finishInteractiveTransition();
        else
            cancelInteractiveTransition();
        break;
    }
    case State::failed:
        cancelInteractiveTransition();
        break;
    default:
        break;
    }
}
