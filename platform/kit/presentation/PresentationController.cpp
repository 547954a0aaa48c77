/*
 * Places a presented view inside its container and, for page sheets, form sheets and popovers,
 * slips a dimming view beneath it that also catches clicks outside the card. The container has to
 * be set before presentationTransitionWillBegin, which otherwise does nothing. That call fades the
 * dimming in and saves the view's corner radius and clipping; the dismissal pair fades it out and
 * puts the saved values back. Between them, containerViewDidLayoutSubviews refits both views
 * whenever the container is laid out.
 */
#include "platform/kit/presentation/PresentationController.h"

#include "platform/kit/presentation/OverlayPresentationDriver.h"
#include "platform/kit/controls/TapGestureRecognizer.h"
#include "platform/kit/presentation/TransitionCoordinator.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/ViewController.h"

#include <algorithm>

namespace kit {
namespace {
// Kept free on both sides of a sheet, so a card is at most the container's size less 40.
constexpr double sheetMargin = 20;
constexpr double pageSheetWidth = 704;
constexpr double sheetCornerRadius = 12;
constexpr double dimmingAlpha = 0.4;
}  // namespace

PresentationController::PresentationController(const std::shared_ptr<ViewController> &presented,
                                               const std::shared_ptr<ViewController> &presenting)
    : presented_(presented)
    , presenting_(presenting)
{
    if (presented)
        style_ = presented->modalPresentationStyle();
}

PresentationController::~PresentationController()
{
    // While it has a parent widget, Qt's parent ownership deletes the dimming view. Once detached
    // it has no other owner, so it is deleted here.
    if (dimming_ && !dimming_->parentWidget())
        delete dimming_.data();
}

void PresentationController::attach(const std::shared_ptr<ViewController> &presented,
                                    const std::shared_ptr<ViewController> &presenting, ModalPresentationStyle style)
{
    // Replaces the style the constructor read from the presented controller, and with it the
    // frame, dimming and Escape behaviour chosen below.
    presented_ = presented;
    presenting_ = presenting;
    style_ = style;
}

View *PresentationController::presentedView() const
{
    auto vc = presentedViewController();
    return vc ? vc->view() : nullptr;
}

bool PresentationController::isSheet() const
{
    return style_ == ModalPresentationStyle::pageSheet || style_ == ModalPresentationStyle::formSheet ||
           style_ == ModalPresentationStyle::popover;
}

bool PresentationController::shouldPresentInFullscreen() const
{
    return !isSheet();
}

bool PresentationController::dismissesOnEscape() const
{
    // The virtual call lets a custom subclass opt in by returning false from
    // shouldPresentInFullscreen. With this base class a custom style answers true there, so Escape
    // does not dismiss it.
    return isSheet() || (style_ == ModalPresentationStyle::custom && !shouldPresentInFullscreen());
}

QRectF PresentationController::frameOfPresentedViewInContainerView() const
{
    if (!container_)
        return {};
    const QRectF b = container_->bounds();
    if (style_ == ModalPresentationStyle::pageSheet) {
        // In a 1000 by 800 container this gives min(960, 704) = 704 by 760, placed at (148, 20).
        // The outer max keeps the size from going negative when the container is narrower than 40.
        const double w = std::max(0.0, std::min(b.width() - 2 * sheetMargin, pageSheetWidth));
        const double h = std::max(0.0, b.height() - 2 * sheetMargin);
        return QRectF((b.width() - w) / 2, (b.height() - h) / 2, w, h);
    }
    if (style_ == ModalPresentationStyle::formSheet || style_ == ModalPresentationStyle::popover) {
        // In a 1000 by 800 container the 540 by 620 form sheet fits and lands at (230, 90); in 500
        // by 500 it shrinks to 460 by 460 at (20, 20).
        const QSizeF want = formSheetSize();
        const double w = std::max(0.0, std::min(b.width() - 2 * sheetMargin, want.width()));
        const double h = std::max(0.0, std::min(b.height() - 2 * sheetMargin, want.height()));
        return QRectF((b.width() - w) / 2, (b.height() - h) / 2, w, h);
    }
    return b;
}

void PresentationController::presentationTransitionWillBegin()
{
    if (!isSheet() || !container_)
        return;
    if (!dimming_) {
        dimming_ = new View;
        // A popover leaves the window as it is but still catches the click outside it.
        dimming_->setBackgroundColor(style_ == ModalPresentationStyle::popover ? Color::white(0, 0.001)
                                                                               : Color::white(0, dimmingAlpha));
        dimming_->setAccessibilityIdentifier(QStringLiteral("presentationDimmingView"));
        // A weak reference keeps the recognizer from prolonging this controller's life. It is
        // empty unless a shared_ptr owns the controller, and a tap then does nothing.
        std::weak_ptr<PresentationController> weak = weak_from_this();
        auto *tap = new TapGestureRecognizer([weak](GestureRecognizer &) {
            if (auto self = weak.lock())
                OverlayPresentationDriver::userDismiss(*self);
        });
        tap->addToView(dimming_);
    }
    // Starts invisible so the fade has somewhere to come from, and goes in at index 0 so the card
    // stays above it and receives its own clicks.
    dimming_->setAlpha(0);
    container_->insertSubview(dimming_, 0);
    dimming_->setFrame(container_->bounds());
    if (View *v = presentedView()) {
        savedCornerRadius_ = v->cornerRadius();
        savedClips_ = v->clipsToBounds();
        v->setCornerRadius(sheetCornerRadius);
        v->setClipsToBounds(true);
        container_->addSubview(v);
    }
    // The animation block may run after the view has been deleted, so it holds a QPointer and
    // checks it. Alpha 1 still looks translucent, because the dimming strength sits in the
    // background colour.
    QPointer<View> dim = dimming_;
    auto presented = presentedViewController();
    auto coordinator = presented ? presented->transitionCoordinator() : nullptr;
    if (coordinator) {
        coordinator->animateAlongsideTransition([dim](const TransitionCoordinator &) {
            if (dim)
                dim->setAlpha(1);
        });
    } else {
        dim->setAlpha(1);
    }
}

void PresentationController::presentationTransitionDidEnd(bool completed)
{
    // A presentation that did not complete takes its dimming away again; a completed one keeps it
    // until dismissal.
    if (!completed && dimming_)
        View::removeWidgetFromSuperview(dimming_);
}

void PresentationController::dismissalTransitionWillBegin()
{
    if (!dimming_)
        return;
    QPointer<View> dim = dimming_;
    auto presented = presentedViewController();
    auto coordinator = presented ? presented->transitionCoordinator() : nullptr;
    if (coordinator) {
        coordinator->animateAlongsideTransition([dim](const TransitionCoordinator &) {
            if (dim)
                dim->setAlpha(0);
        });
    } else {
        dim->setAlpha(0);
    }
}

void PresentationController::dismissalTransitionDidEnd(bool completed)
{
    // A cancelled dismissal leaves the card presented, so the dimming returns to full and the
    // rounded corners stay.
    if (!completed) {
        if (dimming_)
            dimming_->setAlpha(1);
        return;
    }
    if (dimming_)
        View::removeWidgetFromSuperview(dimming_);
    if (isSheet()) {
        if (View *v = presentedView()) {
            v->setCornerRadius(savedCornerRadius_);
            v->setClipsToBounds(savedClips_);
        }
    }
}

void PresentationController::containerViewDidLayoutSubviews()
{
    if (!container_)
        return;
    // A removed dimming view is kept for reuse, so its parent is checked before it is resized.
    if (dimming_ && dimming_->parentWidget() == container_)
        dimming_->setFrame(container_->bounds());
    // In the custom style the presented view's frame is not touched here; full screen and sheets
    // are placed again.
    if (!isSheet() && style_ == ModalPresentationStyle::custom)
        return;
    if (View *v = presentedView(); v && v->parentWidget() == container_)
        v->setFrame(frameOfPresentedViewInContainerView());
}

}  // namespace kit
