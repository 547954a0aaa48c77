#pragma once

#include "ui/panel/PresentationController.h"

#include "platform/kit/views/View.h"

#include <QPointer>

// The panel over a dimmed window: the dim fades in and out with the panel, and a tap on it
// closes the panel.
class DimmPresentationController : public PresentationController {
public:
    using PresentationController::PresentationController;
    ~DimmPresentationController() override;

    // Black at 0.3, itself transparent until the panel rises; made on first use and kept.
    kit::View *dimmView();

    void presentationTransitionWillBegin() override;
    void containerViewDidLayoutSubviews() override;
    void presentationTransitionDidEnd(bool completed) override;
    void dismissalTransitionWillBegin() override;
    void dismissalTransitionDidEnd(bool completed) override;

    void tapHandle();

private:
    void animateDimm(double alpha);

    QPointer<kit::View> dimmView_;
};
