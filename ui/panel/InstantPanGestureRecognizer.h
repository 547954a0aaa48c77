#pragma once

#include "platform/kit/controls/PanGestureRecognizer.h"

// A pan that begins on touch-down instead of after the first few points of movement.
class InstantPanGestureRecognizer : public kit::PanGestureRecognizer {
public:
    using kit::PanGestureRecognizer::PanGestureRecognizer;
    void touchesBegan(const QPointF &point) override;
};
