#pragma once

#include "platform/kit/presentation/PercentDrivenInteractiveTransition.h"
#include "ui/panel/TransitionDirection.h"

#include <QPointer>

#include <memory>

namespace kit {
class PanGestureRecognizer;
class ViewController;
}  // namespace kit

// Steers a panel's presentation and dismissal with a pan on the panel itself: while the
// panel rises a pan can hold and steer it; once it is up, a pan drags it down to close.
class TransitionDriver : public kit::PercentDrivenInteractiveTransition, public std::enable_shared_from_this<TransitionDriver> {
public:
    // Puts a new pan recognizer on the controller's view, in place of the one before.
    void link(const std::shared_ptr<kit::ViewController> &controller);

    // Only a dismissal that a pan has just begun starts under the finger.
    bool wantsInteractiveStart() const override;

    void handle(kit::PanGestureRecognizer &recognizer);
    void handlePresentation(kit::PanGestureRecognizer &recognizer);
    void handleDismiss(kit::PanGestureRecognizer &recognizer);

    std::weak_ptr<kit::ViewController> presentedController;
    QPointer<kit::PanGestureRecognizer> panRecognizer;
    TransitionDirection direction = TransitionDirection::present;

private:
    // Both directions follow the finger the same way; they differ in which way is forward.
    void steer(kit::PanGestureRecognizer &recognizer, TransitionDirection driving);
};
