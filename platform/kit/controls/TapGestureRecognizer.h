#pragma once

#include "platform/kit/controls/GestureRecognizer.h"

namespace kit {

// Recognized when the primary button is pressed and released within a few points.
class TapGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    void touchesBegan(const QPointF &point) override;
    void touchesMoved(const QPointF &point) override;
    void touchesEnded(const QPointF &point) override;
    void touchesCancelled() override;

private:
    QPointF start_;
};

}  // namespace kit
