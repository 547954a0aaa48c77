/*
 * Turns a downward pan into an interactive dismissal. The pan's start asks the controller to
 * dismiss, its moves feed the share of the drag into the transition, and its end finishes or
 * cancels it.
 */
#include "ui/panel/SwipeInteractionController.h"

#include "platform/kit/controls/PanGestureRecognizer.h"
#include "platform/kit/presentation/ViewController.h"

#include <QWidget>

#include <algorithm>

using State = kit::GestureRecognizer::State;

float SwipeInteractionController::progress(double translationY)
{
    // A drag of 50 gives 0.25; one of 250 is held at 1.
    return std::clamp(float(translationY / dragDistance), 0.0f, 1.0f);
}

void SwipeInteractionController::handleGesture(kit::PanGestureRecognizer &recognizer)
{
    QWidget *view = recognizer.view();
    QWidget *superview = view ? view->parentWidget() : nullptr;
    if (!superview)
        return;
    const double y = recognizer.translation(superview).y();
    if (!(y > 0))
        return;
    switch (recognizer.state()) {
    case State::began:
        // Set before the dismissal is asked for, so code that runs inside that call already sees
        // the interaction.
        interactionInProgress = true;
        if (const auto controller = viewController.lock())
            controller->dismiss(true);
        break;
    case State::changed: {
        const float p = progress(y);
        // Exactly 100 points give 0.5 and do not complete; 120 give 0.6 and do.
        shouldCompleteTransition = p > 0.5f;
        updateInteractiveTransition(p);
        if (shouldCompleteTransition) {
            interactionInProgress = false;
            finishInteractiveTransition();
        }
        break;
    }
    case State::ended:
        interactionInProgress = false;
        // The release is judged by the last move handled, not by its own translation.
        if (shouldCompleteTransition)
            finishInteractiveTransition();
        else
            cancelInteractiveTransition();
        break;
    case State::cancelled:
        interactionInProgress = false;
        cancelInteractiveTransition();
        break;
    default:
        break;
    }
}
