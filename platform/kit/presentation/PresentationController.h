#pragma once

#include "platform/kit/presentation/ModalPresentationStyle.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <memory>

namespace kit {

class AdaptivePresentationControllerDelegate;
class View;
class ViewController;

// Places a presented controller's view inside the presentation's container view (an
// overlay filling the window) and dresses the container for it. The kit's own styles:
// full screen fills the container; page and form sheets are centred cards over a dimmed
// window, and a click on the dimmed area dismisses them as the user's own act. A custom
// presentation gets this base class (full screen) unless the transitioning delegate
// supplies a subclass.
class PresentationController : public std::enable_shared_from_this<PresentationController> {
public:
    PresentationController(const std::shared_ptr<ViewController> &presented, const std::shared_ptr<ViewController> &presenting);
    virtual ~PresentationController();
    PresentationController(const PresentationController &) = delete;
    PresentationController &operator=(const PresentationController &) = delete;

    std::shared_ptr<ViewController> presentedViewController() const { return presented_.lock(); }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
    View *containerView() const { return container_; }
    virtual View *presentedView() const;
    ModalPresentationStyle presentationStyle() const { return style_; }

    virtual QRectF frameOfPresentedViewInContainerView() const;
    // True: the presenter leaves the screen (it hears disappear and, later, appear).
    virtual bool shouldPresentInFullscreen() const;

    virtual void presentationTransitionWillBegin();
    virtual void presentationTransitionDidEnd(bool completed);
    virtual void dismissalTransitionWillBegin();
    virtual void dismissalTransitionDidEnd(bool completed);
    virtual void containerViewWillLayoutSubviews() {}
    virtual void containerViewDidLayoutSubviews();

    std::shared_ptr<AdaptivePresentationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AdaptivePresentationControllerDelegate> &delegate) { delegate_ = delegate; }

    // The size a form sheet takes (clamped to the container).
    static QSizeF formSheetSize() { return {540, 620}; }

    // Kit-internal: set by the presentation before it begins.
    void attach(const std::shared_ptr<ViewController> &presented, const std::shared_ptr<ViewController> &presenting,
                ModalPresentationStyle style);
    void setContainerView(View *container) { container_ = container; }
    // Whether Escape dismisses the presentation as the user's act.
    virtual bool dismissesOnEscape() const;

protected:
    bool isSheet() const;
    View *dimmingView() const { return dimming_; }

private:
    std::weak_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    ModalPresentationStyle style_ = ModalPresentationStyle::fullScreen;
    QPointer<View> container_;
    QPointer<View> dimming_;
    std::weak_ptr<AdaptivePresentationControllerDelegate> delegate_;
    double savedCornerRadius_ = 0;
    bool savedClips_ = false;
};

using PresentationControllerPtr = std::shared_ptr<PresentationController>;

}  // namespace kit
