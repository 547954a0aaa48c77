#pragma once

namespace kit {

class PresentationController;

// Hears about dismissals the user made (Escape, or a click outside a sheet); a
// dismissal the program asks for is not reported.
class AdaptivePresentationControllerDelegate {
public:
    virtual ~AdaptivePresentationControllerDelegate() = default;
    virtual void presentationControllerDidDismiss(PresentationController &presentationController)
    {
        (void)presentationController;
    }
    // Escape on a sheet that is modal in its presentation: the sheet stays, and its owner
    // decides (close it, or ask first).
    virtual void presentationControllerDidAttemptToDismiss(PresentationController &presentationController)
    {
        (void)presentationController;
    }
};

}  // namespace kit
