#pragma once

#include "platform/kit/controls/GestureRecognizer.h"

namespace kit {

// Follows the pointer over the view without a button: began on entering, changed on each
// move, ended on leaving.
class HoverGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    void hoverEntered(const QPointF &point) override;
    void hoverMoved(const QPointF &point) override;
    void hoverExited(const QPointF &point) override;

protected:
    bool wantsHover() const override { return true; }
};

}  // namespace kit
