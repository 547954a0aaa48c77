/*
 * Runs a dimming view behind the panel from the presentation callbacks. It is inserted at the back
 * of the container and faded in when presentation begins, resized on layout passes, and faded out
 * when dismissal begins. It leaves the container only after a presentation that did not complete
 * or a dismissal that did.
 */
#include "ui/panel/DimmPresentationController.h"

#include "platform/foundation/Console.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/controls/TapGestureRecognizer.h"
#include "platform/kit/presentation/TransitionCoordinator.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/ViewController.h"

DimmPresentationController::~DimmPresentationController()
{
    // A widget with a parent is deleted by that parent, so only a parentless dim view is deleted
    // here.
    if (dimmView_ && !dimmView_->parentWidget())
        delete dimmView_.data();
    foundation::print(QStringLiteral("deinit DimmPresentationController"));
}

kit::View *DimmPresentationController::dimmView()
{
    if (!dimmView_) {
        dimmView_ = new kit::View;
        dimmView_->setBackgroundColor(kit::Color::white(0, 0.3));
        dimmView_->setAlpha(0);
        // The handler holds a weak reference, so the dim view does not keep this controller alive.
        // weak_from_this() works only once a shared_ptr owns the object, so a first call from a
        // constructor would leave taps without effect.
        std::weak_ptr<kit::PresentationController> weak = weak_from_this();
        auto *tap = new kit::TapGestureRecognizer([weak](kit::GestureRecognizer &) {
            if (auto self = std::static_pointer_cast<DimmPresentationController>(weak.lock()))
                self->tapHandle();
        });
        tap->addToView(dimmView_);
    }
    return dimmView_;
}

void DimmPresentationController::animateDimm(double alpha)
{
    QPointer<kit::View> dimm = dimmView();
    const auto presented = presentedViewController();
    const auto coordinator = presented ? presented->transitionCoordinator() : nullptr;
    // With a coordinator the fade runs in step with the panel's transition; without one the alpha
    // changes at once.
    if (coordinator) {
        coordinator->animateAlongsideTransition([dimm, alpha](const kit::TransitionCoordinator &) {
            if (dimm)
                dimm->setAlpha(alpha);
        });
    } else {
        dimm->setAlpha(alpha);
    }
}

void DimmPresentationController::presentationTransitionWillBegin()
{
    PresentationController::presentationTransitionWillBegin();
    if (containerView())
        containerView()->insertSubview(dimmView(), 0);
    animateDimm(1);
}

void DimmPresentationController::containerViewDidLayoutSubviews()
{
    PresentationController::containerViewDidLayoutSubviews();
    if (containerView())
        dimmView()->setFrame(containerView()->frame());
}

void DimmPresentationController::presentationTransitionDidEnd(bool completed)
{
    PresentationController::presentationTransitionDidEnd(completed);
    if (!completed && dimmView_)
        kit::View::removeWidgetFromSuperview(dimmView_);
}

void DimmPresentationController::dismissalTransitionWillBegin()
{
    PresentationController::dismissalTransitionWillBegin();
    animateDimm(0);
}

void DimmPresentationController::dismissalTransitionDidEnd(bool completed)
{
    PresentationController::dismissalTransitionDidEnd(completed);
    // A dismissal that did not complete leaves the panel up, so its dim stays too.
    if (completed && dimmView_)
        kit::View::removeWidgetFromSuperview(dimmView_);
}

void DimmPresentationController::tapHandle()
{
    if (const auto presented = presentedViewController())
        presented->dismiss(true);
}
