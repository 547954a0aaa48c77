#pragma once

#include "platform/kit/controls/GestureRecognizerDelegate.h"
#include "platform/kit/presentation/PercentDrivenInteractiveTransition.h"

#include <memory>

namespace kit {
class PanGestureRecognizer;
class ViewController;
}  // namespace kit

// Closes a controller by a downward drag of 200 points; past half the drag it closes at once.
class SwipeInteractionController : public kit::PercentDrivenInteractiveTransition, public kit::GestureRecognizerDelegate {
public:
    void handleGesture(kit::PanGestureRecognizer &recognizer);
    bool gestureRecognizerShouldRecognizeSimultaneously(kit::GestureRecognizer &, kit::GestureRecognizer &) override { return true; }

    // The share of the drag, as the gesture reports it.
    static float progress(double translationY);
    static constexpr double dragDistance = 200;

    bool interactionInProgress = false;
    bool shouldCompleteTransition = false;
    std::weak_ptr<kit::ViewController> viewController;
};
