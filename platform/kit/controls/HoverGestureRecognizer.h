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

    // Whether the pointer has moved over the view since it came in: a view shown under a resting
    // pointer has it enter without moving.
    bool hasMoved() const { return moved_; }

protected:
    bool wantsHover() const override { return true; }

private:
    bool moved_ = false;
};

}  // namespace kit
