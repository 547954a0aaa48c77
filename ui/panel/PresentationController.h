#pragma once

#include "platform/kit/presentation/PresentationController.h"

#include <memory>

class TransitionDriver;

// Places a panel at the bottom of the container, at least 380 points high, and leaves the
// presenter on screen under it.
class PresentationController : public kit::PresentationController {
public:
    PresentationController(const std::shared_ptr<kit::ViewController> &presented, const std::shared_ptr<kit::ViewController> &presenting);

    bool shouldPresentInFullscreen() const override { return false; }
    QRectF frameOfPresentedViewInContainerView() const override;
    void presentationTransitionWillBegin() override;
    void containerViewDidLayoutSubviews() override;
    void presentationTransitionDidEnd(bool completed) override;

    // The panel's frame in a container of these bounds. The height is the larger of the
    // fraction's share and 380 points; outside the tablet idiom it is also kept inside the
    // container, so that a short window does not push the panel's top out of sight.
    static QRectF panelFrame(const QRectF &bounds, double occupiedScreenHeightFraction);
    static constexpr double minimumHeight = 380;

    double occupiedScreenHeightFraction = 0.5;
    std::shared_ptr<TransitionDriver> driver;
};
